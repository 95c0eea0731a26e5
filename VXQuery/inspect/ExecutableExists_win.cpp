// Existence through the file system's status, asked of the path as the program's "A" calls read
// it: the stored bytes are ANSI code page text, while a narrow std::filesystem path would be
// converted through the C library's locale and name another file for any byte outside ASCII.
#include "ExecutableExists.h"

#include <windows.h>

#include <climits>
#include <filesystem>
#include <system_error>

namespace {

// Empty when the bytes cannot be converted.
std::wstring AnsiToWide(const std::string& text) {
    if (text.empty() || text.size() > INT_MAX) {
        return std::wstring();
    }
    const int length = static_cast<int>(text.size());
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
    if (wideLength <= 0) {
        return std::wstring();
    }
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    if (MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), wideLength) !=
        wideLength) {
        return std::wstring();
    }
    return wide;
}

}  // namespace

bool ExecutableExists(const std::string& path) {
    const std::wstring widePath = AnsiToWide(path);
    if (widePath.empty()) {
        return false;
    }
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(widePath, error).type();
    return type != std::filesystem::file_type::none &&
           type != std::filesystem::file_type::not_found;
}
