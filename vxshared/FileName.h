// The file name of a path as the store or the system writes it: what follows its last separator.
#pragma once

#include <string>

inline std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
