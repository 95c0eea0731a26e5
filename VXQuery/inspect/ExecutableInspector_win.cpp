// On Windows the inspector is the system's: resource and version API and GetBinaryTypeA.
#include "ExecutableInspector.h"

#include "ExecutableExists.h"
#include "IconChoice.h"
#include "Win32Inspector.h"

#include <windows.h>

namespace {

// Each member forwards to a free function over the system's APIs; the class itself keeps no state.
class Win32Inspector : public ExecutableInspector {
  public:
    bool Exists(const std::string& path) override { return ExecutableExists(path); }

    IconHandle IconOf(const std::string& path) override {
        const std::optional<IconGroup> group = ExtractIconGroup(path);
        if (!group) {
            return nullptr;
        }
        return ChooseIcon(*group, [](const IconImage& image) { return MakeIcon(&image); });
    }

    IconRelease IconReleaser() const override {
        // Casts back to HICON, the type that IconHandle stands for on Windows, so that DestroyIcon
        // gets the handle it expects.
        return [](IconHandle icon) { DestroyIcon(static_cast<HICON>(icon)); };
    }

    void ReadProductAndDescription(const std::string& path, std::string& product,
                                   std::string& description) override {
        // The next call needs the global-scope qualifier: unqualified, the name would find this
        // member and recurse.
        Win32VersionReader reader;
        ::ReadProductAndDescription(reader, path, product, description);
    }

    std::string BinaryKindText(const std::string& path) override { return BinaryKindOfFile(path); }
};

}  // namespace

ExecutableInspector& PlatformInspector() {
    // Initialisation of a function-local static is thread-safe, so concurrent first calls still
    // build only one inspector.
    static Win32Inspector* const inspector = new Win32Inspector;
    return *inspector;
}
