// ExtractIconGroup on the resource API: the executable is loaded as a data file (or its image,
// when already loaded, is borrowed), its first icon group is found by enumeration, and every
// image of the group is copied before the module is freed.
#include "Win32Inspector.h"

#include <windows.h>

#include <new>

namespace {

constexpr DWORD GroupHeaderLength = 6;
constexpr DWORD GroupEntryLength = 14;
constexpr DWORD EntryIdOffset = 12;

// The first name the enumeration offers: an integer ID, or a copy of a string name.
struct GroupName {
    bool found = false;
    WORD id = 0;
    std::string text;
    bool numbered = false;

    LPCSTR AsResourceName() const { return numbered ? MAKEINTRESOURCEA(id) : text.c_str(); }
};

// No exception may cross the system's enumeration: a name that cannot be copied ends it with
// nothing kept.
BOOL CALLBACK KeepFirstName(HMODULE, LPCSTR, LPSTR name, LONG_PTR context) {
    GroupName& first = *reinterpret_cast<GroupName*>(context);
    if (first.found) {
        return TRUE;
    }
    first.numbered = IS_INTRESOURCE(name);
    if (first.numbered) {
        first.id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    } else {
        try {
            first.text = name;
        } catch (const std::bad_alloc&) {
            return FALSE;
        }
    }
    first.found = true;
    return TRUE;
}

WORD ReadWord(const unsigned char* at) {
    return static_cast<WORD>(at[0] | (at[1] << 8));
}

// Where the module's bytes end, counted from its base: an image (LoadLibraryExA hands back the
// module itself when that file is already loaded, as the program's own file always is) lies at
// its virtual addresses and spans SizeOfImage; a data-file mapping holds the file as it lies on
// disk. Zero when the image's headers are not what the loader leaves.
ULONGLONG ImageLength(const unsigned char* base) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) {
        return 0;
    }
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    return headers->Signature == IMAGE_NT_SIGNATURE ? headers->OptionalHeader.SizeOfImage : 0;
}

// An executable loaded as a data file (or the loaded image of that file), freed on every path
// out. A resource whose recorded size reaches past the module's bytes would be read past the
// mapping; such a resource counts as missing.
class DataFile {
  public:
    explicit DataFile(const std::string& path)
        : module(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        MEMORY_BASIC_INFORMATION region{};
        if (!module ||
            !VirtualQuery(reinterpret_cast<const void*>(module), &region, sizeof region)) {
            return;
        }
        view = static_cast<const unsigned char*>(region.AllocationBase);
        if (region.Type == MEM_IMAGE) {
            viewLength = ImageLength(view);
            return;
        }
        WIN32_FILE_ATTRIBUTE_DATA attributes{};
        if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &attributes)) {
            viewLength =
                (static_cast<ULONGLONG>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
        }
    }
    ~DataFile() {
        if (module) {
            FreeLibrary(module);
        }
    }
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    HMODULE Module() const { return viewLength != 0 ? module : nullptr; }

    bool Resource(LPCSTR name, LPCSTR type, const unsigned char*& data, DWORD& length) const {
        HRSRC found = FindResourceA(module, name, type);
        HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
        data = loaded ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
        length = found ? SizeofResource(module, found) : 0;
        return data && data >= view && static_cast<ULONGLONG>(data - view) <= viewLength &&
               length <= viewLength - static_cast<ULONGLONG>(data - view);
    }

  private:
    HMODULE module;
    const unsigned char* view = nullptr;
    ULONGLONG viewLength = 0;
};

std::optional<IconGroup> CopyImages(const DataFile& file, const unsigned char* group,
                                    DWORD groupLength) {
    if (groupLength < GroupHeaderLength) {
        return std::nullopt;
    }
    const WORD count = ReadWord(group + 4);
    if (GroupHeaderLength + count * GroupEntryLength > groupLength) {
        return std::nullopt;
    }
    IconGroup images;
    for (WORD i = 0; i < count; ++i) {
        const WORD id = ReadWord(group + GroupHeaderLength + i * GroupEntryLength + EntryIdOffset);
        const unsigned char* data = nullptr;
        DWORD length = 0;
        if (!file.Resource(MAKEINTRESOURCEA(id), RT_ICON, data, length)) {
            return std::nullopt;
        }
        images.push_back(DescribeIconImage(std::vector<unsigned char>(data, data + length)));
    }
    return images;
}

}  // namespace

std::optional<IconGroup> ExtractIconGroup(const std::string& path) {
    const DataFile file(path);
    if (!file.Module()) {
        return std::nullopt;
    }
    GroupName first;
    EnumResourceNamesA(file.Module(), RT_GROUP_ICON, KeepFirstName,
                       reinterpret_cast<LONG_PTR>(&first));
    const unsigned char* group = nullptr;
    DWORD groupLength = 0;
    if (!first.found || !file.Resource(first.AsResourceName(), RT_GROUP_ICON, group, groupLength)) {
        return std::nullopt;
    }
    try {
        return CopyImages(file, group, groupLength);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}
