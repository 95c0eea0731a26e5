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

bool Readable(const MEMORY_BASIC_INFORMATION& region) {
    return region.State == MEM_COMMIT && (region.Protect & (PAGE_NOACCESS | PAGE_GUARD)) == 0;
}

// The readable length of the mapping that holds address, from its base: the readable regions of
// that one allocation, one after the other. LoadLibraryExA hands back the module itself when that
// file is already loaded (the program's own file always is), an image at its virtual addresses;
// otherwise it maps the file as it lies on disk. Either way the mapping is what a resource may be
// read from.
ULONGLONG MappingLength(const void* address, const unsigned char*& base) {
    MEMORY_BASIC_INFORMATION region{};
    if (!VirtualQuery(address, &region, sizeof region)) {
        return 0;
    }
    base = static_cast<const unsigned char*>(region.AllocationBase);
    ULONGLONG length = 0;
    while (VirtualQuery(base + length, &region, sizeof region) && region.AllocationBase == base &&
           Readable(region)) {
        length += region.RegionSize;
    }
    return length;
}

// An executable loaded as a data file (or the loaded image of that file), freed on every path
// out. A resource is read only when it lies wholly inside the mapping, whatever size its
// directory claims: a crafted directory can never make a copy read past it.
class DataFile {
  public:
    explicit DataFile(const std::string& path)
        : module_(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        if (module_) {
            viewLength_ = MappingLength(reinterpret_cast<const void*>(module_), view_);
        }
    }
    ~DataFile() {
        if (module_) {
            FreeLibrary(module_);
        }
    }
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    HMODULE Module() const { return viewLength_ != 0 ? module_ : nullptr; }

    bool Resource(LPCSTR name, LPCSTR type, const unsigned char*& data, DWORD& length) const {
        HRSRC found = FindResourceA(module_, name, type);
        HGLOBAL loaded = found ? LoadResource(module_, found) : nullptr;
        data = loaded ? static_cast<const unsigned char*>(LockResource(loaded)) : nullptr;
        length = found ? SizeofResource(module_, found) : 0;
        return data && data >= view_ && static_cast<ULONGLONG>(data - view_) <= viewLength_ &&
               length <= viewLength_ - static_cast<ULONGLONG>(data - view_);
    }

  private:
    HMODULE module_;
    const unsigned char* view_ = nullptr;
    ULONGLONG viewLength_ = 0;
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
