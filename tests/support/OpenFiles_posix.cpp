#include "OpenFiles.h"

#include <filesystem>

// Every open descriptor of the process links to the file it holds.
bool FileIsHeldOpen(const std::string& path) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path(), unreadable) == target) {
            return true;
        }
    }
    return false;
}
