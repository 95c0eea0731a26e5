// Feeds arbitrary bytes to everything that reads executables: the input is taken once as a whole
// PE file (headers, binary kind, first icon group and its images, version block) and once as a
// version block on its own, walked the way the version reader walks it.
#include "VXQuery/inspect/PeIconGroup.h"
#include "VXQuery/inspect/PeImage.h"
#include "VXQuery/inspect/PeResources.h"
#include "VXQuery/inspect/VersionReader.h"

#include <cstddef>
#include <cstdint>

namespace {

// A reader whose "file" is the bytes it is handed.
class BytesVersionReader : public VersionReader {
  public:
    explicit BytesVersionReader(VersionBlock bytes) : bytes(std::move(bytes)) {}

  protected:
    bool LoadBlock(const std::string&, VersionBlock& block) override {
        block = bytes;
        return true;
    }
    bool QueryBytes(const VersionBlock& block, const std::string& path,
                    std::string& value) const override {
        return QueryBlockBytes(block, path, value);
    }
    bool QueryText(const VersionBlock& block, const std::string& path,
                   std::string& text) const override {
        return QueryBlockText(block, path, text);
    }

  private:
    VersionBlock bytes;
};

void WalkVersionBlock(const VersionBlock& block) {
    BytesVersionReader reader(block);
    std::string product;
    std::string description;
    ReadProductAndDescription(reader, "", product, description);
    std::string value;
    QueryBlockBytes(block, "\\", value);
    QueryBlockText(block, "\\StringFileInfo\\" + FallbackTableKey(block) + "\\CompanyName", value);
}

// An image that passes as complete must hold its colour image and mask inside its bytes.
void CheckImage(const IconImage& image) {
    if (QualifiesForIcon(image) && HoldsCompleteBitmap(image) &&
        (image.xorOffset > image.andOffset || image.andOffset > image.bits.size())) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const PeImage image(ByteView{data, size});
    image.BinaryKindText();
    const PeResources resources(image);
    if (const std::optional<IconGroup> group = FirstIconGroup(resources)) {
        for (const IconImage& icon : *group) {
            CheckImage(icon);
        }
    }
    ByteView version;
    if (resources.Find(16, 1, version)) {
        WalkVersionBlock(VersionBlock(version.data, version.data + version.length));
    }
    WalkVersionBlock(VersionBlock(data, data + size));
    CheckImage(DescribeIconImage(std::vector<unsigned char>(data, data + size)));
    return 0;
}
