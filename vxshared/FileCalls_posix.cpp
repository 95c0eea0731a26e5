/*
 * Implements the file calls with POSIX descriptors. The descriptor is held in FileHandle's wide
 * integer and cast back to int for each call. Every failure returns LastErrorText straight after
 * the call that failed, while errno still describes it.
 */
#include "FileCalls.h"

#include "TraceLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

// The descriptor is gone after close even when it reports a failure, which is then the write's.
std::string FileHandle::Close() {
    if (!IsOpen()) {
        return {};
    }
    // The handle is marked closed before close runs, so a failed close is never tried again.
    return close(static_cast<int>(std::exchange(native_, Invalid))) == 0 ? std::string()
                                                                         : LastErrorText();
}

std::string WrittenFile::Write(const char* bytes, std::size_t length) {
    while (length > 0) {
        // write may take fewer bytes than asked, so the loop advances by what it took. A call
        // interrupted by a signal is simply repeated.
        const ssize_t written = write(static_cast<int>(file_.Get()), bytes, length);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return LastErrorText();
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return {};
}

FileCreation CreateNewFile(const std::filesystem::path& path) {
    // O_EXCL with O_CREAT fails when the name exists, so an existing file is never opened.
    // O_CLOEXEC keeps the descriptor out of programs this one starts.
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    FileCreation creation;
    if (file < 0) {
        creation.nameTaken = errno == EEXIST;
        creation.failure = LastErrorText();
        return creation;
    }
    creation.file = WrittenFile(FileHandle(file));
    return creation;
}

std::string RenameFileOver(const std::filesystem::path& from, const std::filesystem::path& to) {
    // On POSIX, rename replaces an existing file at to in a single step.
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::string() : LastErrorText();
}

std::string RemoveFile(const std::filesystem::path& path) {
    return unlink(path.c_str()) == 0 ? std::string() : LastErrorText();
}
