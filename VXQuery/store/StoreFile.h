// The store's file as the operating system sees it, apart from the engine: which file stands at
// the path now, and its bytes, read without any lock and with every kind of sharing allowed, so
// that a look never keeps the recorder from writing, nor anyone from renaming or deleting it.
#pragma once

#include "vxshared/FileCalls.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// Which file a path names, and its size and last write: a file put in place of another has
// another identity, even with the same name, size and time.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;

    bool operator==(const FileIdentity& other) const {
        return volume == other.volume && file == other.file;
    }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

struct FileState {
    FileIdentity identity;
    std::uint64_t size = 0;
    std::int64_t lastWrite = 0;  // in the platform's own units

    bool operator==(const FileState& other) const {
        return identity == other.identity && size == other.size && lastWrite == other.lastWrite;
    }
    bool operator!=(const FileState& other) const { return !(*this == other); }
};

// Nothing when nothing can be found at the path.
std::optional<FileState> StateOfFile(const std::string& path);

// A file open for reading only as long as the object lives.
class UnlockedFile {
  public:
    explicit UnlockedFile(const std::string& path);

    bool IsOpen() const { return file_.IsOpen(); }
    std::optional<FileState> State() const;
    // Reads up to length bytes at offset into bytes; the count read (short at the end of the
    // file), or nothing when the read failed.
    std::optional<std::size_t> Read(std::uint64_t offset, void* bytes, std::size_t length) const;

  private:
    FileHandle file_;
};
