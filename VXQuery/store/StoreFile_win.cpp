#include "StoreFile.h"

#include "vxshared/HandleOwners_win.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>

namespace {

constexpr DWORD EveryShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::optional<FileState> StateOfHandle(const FileHandle& file) {
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!file.IsOpen() || !GetFileInformationByHandle(AsHandle(file), &info)) {
        return std::nullopt;
    }
    FileState state;
    state.identity.volume = info.dwVolumeSerialNumber;
    state.identity.file =
        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    state.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    state.lastWrite = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
        info.ftLastWriteTime.dwLowDateTime);
    return state;
}

// No access to the data is asked for, so that even a file the engine has locked can be looked at.
// The path is the engine's UTF-8 name of the store.
FileHandle OpenForLook(const std::string& path, DWORD access) {
    return FileHandleOf(CreateFileW(std::filesystem::u8path(path).c_str(), access, EveryShare,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

std::optional<FileState> StateOfFile(const std::string& path) {
    return StateOfHandle(OpenForLook(path, 0));
}

UnlockedFile::UnlockedFile(const std::string& path) : file_(OpenForLook(path, GENERIC_READ)) {}

std::optional<FileState> UnlockedFile::State() const {
    return StateOfHandle(file_);
}

// A range another process holds a lock on (the engine's lock bytes at 1 GiB) fails to read.
std::optional<std::size_t> UnlockedFile::Read(std::uint64_t offset, void* bytes,
                                              std::size_t length) const {
    std::size_t done = 0;
    while (IsOpen() && done < length) {
        OVERLAPPED at = {};
        at.Offset = static_cast<DWORD>(offset + done);
        at.OffsetHigh = static_cast<DWORD>((offset + done) >> 32);
        DWORD got = 0;
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(length - done, 1u << 30));
        if (!ReadFile(AsHandle(file_), static_cast<char*>(bytes) + done, asked, &got, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF) {
                break;
            }
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return IsOpen() ? std::optional<std::size_t>(done) : std::nullopt;
}
