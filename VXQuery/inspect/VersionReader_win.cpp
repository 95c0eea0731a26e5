// The version reader on the version API: the file is found (directly, or where VerFindFileA says
// it is), its block read with GetFileVersionInfoA, and paths looked up with VerQueryValueA.
#include "Win32Inspector.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// The name to read: the path itself when it names a file; otherwise the current directory that
// VerFindFileA reports, followed directly by the path. VerFindFileA copies the name into buffers
// of MAX_PATH characters without checking its length, so a longer path (which FindFirstFileA
// cannot find either: the "A" calls stop at MAX_PATH) is never handed to it; nothing can be read
// under such a name.
std::optional<std::string> NameToRead(const std::string& path) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        FindClose(search);
        return path;
    }
    if (path.size() >= MAX_PATH) {
        return std::nullopt;
    }
    char currentDirectory[MAX_PATH] = "";
    char destinationDirectory[MAX_PATH] = "";
    UINT currentLength = MAX_PATH - 1;
    UINT destinationLength = MAX_PATH - 1;
    // The MinGW declaration takes the file name as writable text; VerFindFileA only reads it.
    std::string fileName = path;
    VerFindFileA(0, &fileName[0], nullptr, nullptr, currentDirectory, &currentLength,
                 destinationDirectory, &destinationLength);
    return currentDirectory + path;
}

}  // namespace

bool Win32VersionReader::LoadBlock(const std::string& path, VersionBlock& block) {
    const std::optional<std::string> name = NameToRead(path);
    if (!name) {
        return false;
    }
    DWORD ignored = 0;
    const DWORD length = GetFileVersionInfoSizeA(name->c_str(), &ignored);
    if (length == 0) {
        return false;
    }
    block.assign(length, 0);
    if (!GetFileVersionInfoA(name->c_str(), 0, length, block.data())) {
        block.clear();
        return false;
    }
    return true;
}

bool Win32VersionReader::QueryBytes(const VersionBlock& block, const std::string& path,
                                    std::string& bytes) const {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), path.c_str(), &value, &length) || !value) {
        return false;
    }
    bytes.assign(static_cast<const char*>(value), length);
    return true;
}

// The value is as long as VerQueryValueA says, up to a terminating NUL within that length, and
// never reaches past the block: a value stored without its NUL would otherwise be read on into
// the bytes after it.
bool Win32VersionReader::QueryText(const VersionBlock& block, const std::string& path,
                                   std::string& text) const {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), path.c_str(), &value, &length) || !value) {
        return false;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(block.data());
    const auto at = reinterpret_cast<std::uintptr_t>(value);
    if (at < start || at > start + block.size()) {
        return false;
    }
    const auto* characters = static_cast<const char*>(value);
    const std::size_t within = std::min<std::size_t>(length, start + block.size() - at);
    text.assign(characters, std::find(characters, characters + within, '\0'));
    return true;
}
