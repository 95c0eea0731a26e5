// Reads a file in one piece; a file too large to hold is treated like one that cannot be read.
#include "FileBytes.h"

#include <fstream>
#include <iterator>
#include <new>

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    try {
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return false;
    }
    return !file.bad();
}
