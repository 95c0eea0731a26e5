#include "StoreFile.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr DWORD EveryShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::optional<FileState> StateOfHandle(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info = {};
    if (file == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(file, &info)) {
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
HANDLE OpenForLook(const std::string& path, DWORD access) {
    return CreateFileA(path.c_str(), access, EveryShare, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::optional<FileState> StateOfFile(const std::string& path) {
    const HANDLE file = OpenForLook(path, 0);
    const std::optional<FileState> state = StateOfHandle(file);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
    return state;
}

UnlockedFile::UnlockedFile(const std::string& path)
    : handle_(reinterpret_cast<std::intptr_t>(OpenForLook(path, GENERIC_READ))) {}

UnlockedFile::~UnlockedFile() {
    if (IsOpen()) {
        CloseHandle(AsHandle(handle_));
    }
}

bool UnlockedFile::IsOpen() const {
    return AsHandle(handle_) != INVALID_HANDLE_VALUE;
}

std::optional<FileState> UnlockedFile::State() const {
    return IsOpen() ? StateOfHandle(AsHandle(handle_)) : std::nullopt;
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
        if (!ReadFile(AsHandle(handle_), static_cast<char*>(bytes) + done, asked, &got, &at)) {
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
