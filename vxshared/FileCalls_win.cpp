/*
 * Implements the file calls with the wide Win32 functions on the HANDLE that FileHandle holds,
 * converted by AsHandle and FileHandleOf. Each failure returns LastErrorText, read while the
 * failing call's last error still stands.
 */
#include "FileCalls.h"

#include "HandleOwners_win.h"
#include "TraceLog.h"

#include <windows.h>

#include <algorithm>
#include <utility>

std::string FileHandle::Close() {
    if (!IsOpen()) {
        return {};
    }
    // The handle is marked closed before CloseHandle runs, so a failure leaves nothing to close
    // twice.
    const BOOL closed = CloseHandle(reinterpret_cast<HANDLE>(std::exchange(native_, Invalid)));
    return closed ? std::string() : LastErrorText();
}

std::string WrittenFile::Write(const char* bytes, std::size_t length) {
    while (length > 0) {
        // WriteFile counts in a DWORD, so a length is written in parts of at most 1 GiB: 3 GiB
        // takes at least three calls.
        const DWORD part = static_cast<DWORD>(std::min<std::size_t>(length, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(AsHandle(file_), bytes, part, &written, nullptr)) {
            return LastErrorText();
        }
        bytes += written;
        length -= written;
    }
    return {};
}

// Nobody else may open the file while it is written: it is only ours until it takes its name.
FileCreation CreateNewFile(const std::filesystem::path& path) {
    // Share mode 0 refuses other opens while the file is held, and CREATE_NEW fails when the name
    // exists.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    FileCreation creation;
    if (file == INVALID_HANDLE_VALUE) {
        // The error code is kept before LastErrorText runs, so nameTaken is decided by
        // CreateFileW's own code.
        const DWORD error = GetLastError();
        creation.failure = LastErrorText();
        creation.nameTaken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        return creation;
    }
    creation.file = WrittenFile(FileHandleOf(file));
    return creation;
}

std::string RenameFileOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    // MOVEFILE_REPLACE_EXISTING lets the file at from take the name even when a file already has
    // it.
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) ? std::string()
                                                                            : LastErrorText();
}

std::string RemoveFile(const std::filesystem::path& path) {
    return DeleteFileW(path.c_str()) ? std::string() : LastErrorText();
}
