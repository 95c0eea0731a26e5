// A POSIX name is its bytes, which the texts carry as they are.
#include "PathText.h"

std::filesystem::path PathOfText(const std::string& text) {
    return std::filesystem::path(text);
}

std::string TextOfPath(const std::filesystem::path& path) {
    return path.native();
}
