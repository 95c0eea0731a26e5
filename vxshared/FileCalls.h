// The system's calls on a file the program writes, on names held in the system's own form (the
// wide calls on Windows), each failure given as the system's text of it (LastErrorText): what a
// file written whole needs (WholeFile).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

struct FileCreation;

// A file this program opened for writing, closed when the owner goes.
class WrittenFile {
  public:
    WrittenFile() = default;
    ~WrittenFile() { Close(); }
    WrittenFile(WrittenFile&& other) noexcept : handle_(std::exchange(other.handle_, Closed)) {}
    WrittenFile& operator=(WrittenFile&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = std::exchange(other.handle_, Closed);
        }
        return *this;
    }
    WrittenFile(const WrittenFile&) = delete;
    WrittenFile& operator=(const WrittenFile&) = delete;

    bool IsOpen() const { return handle_ != Closed; }
    // Appends length bytes; "" or the system's text.
    std::string Write(const char* bytes, std::size_t length);
    // Closes the file, so that it can be renamed; "" or the system's text. Closing a file closed
    // already does nothing.
    std::string Close();

  private:
    friend FileCreation CreateNewFile(const std::filesystem::path& path);
    // An invalid handle on both platforms (INVALID_HANDLE_VALUE, a negative descriptor).
    static constexpr std::intptr_t Closed = -1;

    explicit WrittenFile(std::intptr_t handle) : handle_(handle) {}

    std::intptr_t handle_ = Closed;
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
