/*
 * Reads the store file on POSIX: stat and fstat give the file's device and inode as its identity,
 * its size, and its last write in nanoseconds. The file is opened read-only, and pread reads at
 * explicit offsets without moving any shared file position.
 */
#include "StoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileState StateOf(const struct stat& status) {
    // The last write is seconds times 10^9 plus nanoseconds; 2 s and 5 ns gives 2000000005.
    return {{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)},
            static_cast<std::uint64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

}  // namespace

std::optional<FileState> StateOfFile(const std::string& path) {
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return StateOf(status);
}

UnlockedFile::UnlockedFile(const std::string& path)
    : file_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}

std::optional<FileState> UnlockedFile::State() const {
    struct stat status = {};
    if (!IsOpen() || fstat(static_cast<int>(file_.Get()), &status) != 0) {
        return std::nullopt;
    }
    return StateOf(status);
}

std::optional<std::size_t> UnlockedFile::Read(std::uint64_t offset, void* bytes,
                                              std::size_t length) const {
    std::size_t done = 0;
    // pread may return fewer bytes than asked, so it repeats; 0 means end of file and leaves the
    // count short.
    while (IsOpen() && done < length) {
        const ssize_t got = pread(static_cast<int>(file_.Get()), static_cast<char*>(bytes) + done,
                                  length - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    // A file that never opened gives nothing rather than a count of 0.
    return IsOpen() ? std::optional<std::size_t>(done) : std::nullopt;
}
