// Answers the inspector's questions from the file's bytes. An image "converts" when it holds a
// complete uncompressed bitmap; the kept record then stands for the icon.
#include "PeFileInspector.h"

#include "ExecutableExists.h"
#include "FileBytes.h"
#include "IconChoice.h"
#include "PeIconGroup.h"
#include "PeImage.h"
#include "PeResources.h"
#include "PeVersionReader.h"

#include <cerrno>
#include <list>
#include <mutex>
#include <new>

namespace {

// Records handed out as icons are kept until they are released, like the platform's icon
// handles; a list keeps their addresses fixed while it changes. It is never destroyed, since a
// thread may still release an icon while the process exits.
struct KeptImages {
    std::mutex lock;
    std::list<IconImage> images;
};

KeptImages& Kept() {
    static auto* const kept = new KeptImages;
    return *kept;
}

IconHandle KeepImage(const IconImage& image) {
    if (!HoldsCompleteBitmap(image)) {
        errno = EINVAL;
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(Kept().lock);
    Kept().images.push_back(image);
    return &Kept().images.back();
}

}  // namespace

std::optional<IconGroup> ReadIconGroup(const std::string& path) {
    std::vector<unsigned char> file;
    if (!ReadFileBytes(path, file)) {
        return std::nullopt;
    }
    try {
        const PeImage image(ByteView{file.data(), file.size()});
        return FirstIconGroup(PeResources(image));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

bool PeFileInspector::Exists(const std::string& path) {
    return ExecutableExists(path);
}

IconHandle PeFileInspector::IconOf(const std::string& path) {
    const std::optional<IconGroup> group = ReadIconGroup(path);
    return group ? ChooseIcon(*group, KeepImage) : nullptr;
}

IconRelease PeFileInspector::IconReleaser() const {
    return [](IconHandle icon) {
        std::lock_guard<std::mutex> guard(Kept().lock);
        Kept().images.remove_if([icon](const IconImage& image) { return &image == icon; });
    };
}

void PeFileInspector::ReadProductAndDescription(const std::string& path, std::string& product,
                                                std::string& description) {
    PeVersionReader reader;
    ::ReadProductAndDescription(reader, path, product, description);
}

std::string PeFileInspector::BinaryKindText(const std::string& path) {
    std::vector<unsigned char> file;
    if (!ReadFileBytes(path, file)) {
        return "";
    }
    return PeImage(ByteView{file.data(), file.size()}).BinaryKindText();
}
