// Existence through the file system's status, which reports rather than throws; the path's bytes
// are the file system's own.
#include "ExecutableExists.h"

#include <filesystem>
#include <system_error>

bool ExecutableExists(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    return type != std::filesystem::file_type::none &&
           type != std::filesystem::file_type::not_found;
}
