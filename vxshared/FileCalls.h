// The system's calls on a file the program writes, on names held in the system's own form (the
// wide calls on Windows), each failure given as the system's text of it (LastErrorText): what a
// file written whole needs (WholeFile), and the owner of an open file, which the store's look at
// its own file holds too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

struct FileCreation;

// A file the system opened for this program, closed when its owner goes: a HANDLE on Windows, a
// descriptor elsewhere, held as a number wide enough for both so that a portable class can own
// one without the platform's headers (HandleOwners_win.h turns it into a HANDLE and back).
class FileHandle {
  public:
    using Native = std::intptr_t;
    // What the system's open gives for a failure on both platforms (INVALID_HANDLE_VALUE, -1).
    static constexpr Native Invalid = -1;

    FileHandle() = default;
    explicit FileHandle(Native native) : native_(native) {}
    ~FileHandle() { Close(); }
    FileHandle(FileHandle&& other) noexcept : native_(std::exchange(other.native_, Invalid)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) {
            Close();
            native_ = std::exchange(other.native_, Invalid);
        }
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return native_ != Invalid; }
    Native Get() const { return native_; }
    // Closes the file; "" or the system's text. The handle is given up even when the system
    // reports a failure; closing a closed handle does nothing.
    std::string Close();

  private:
    Native native_ = Invalid;
};

// A file this program created for writing, closed when the owner goes.
class WrittenFile {
  public:
    WrittenFile() = default;

    bool IsOpen() const { return file_.IsOpen(); }
    // Appends length bytes; "" or the system's text.
    std::string Write(const char* bytes, std::size_t length);
    // Closes the file, so that it can be renamed; "" or the system's text. Closing a file closed
    // already does nothing.
    std::string Close() { return file_.Close(); }

  private:
    friend FileCreation CreateNewFile(const std::filesystem::path& path);

    explicit WrittenFile(FileHandle file) : file_(std::move(file)) {}

    FileHandle file_;
};

struct FileCreation {
    WrittenFile file;        // open when the file was created
    std::string failure;     // the system's text otherwise
    bool nameTaken = false;  // something, a file or a folder, has the name already
};

// Creates path and opens it for writing, failing when anything has that name already: the file
// it gives was never anyone else's.
FileCreation CreateNewFile(const std::filesystem::path& path);

// Gives the file at from the name to, in its place when a file has it; both in one folder.
// "" or the system's text.
std::string RenameFileOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the file at path; "" or the system's text.
std::string RemoveFile(const std::filesystem::path& path);
