// Icons kept by file: every path is folded to the key of the file it names first.
#include "IconCache.h"

#include <utility>

SharedIcon IconCache::Find(const std::string& path) {
    const SharedIcon* icon = byFile_.Find(FileKey(path));
    return icon != nullptr ? *icon : nullptr;
}

void IconCache::Keep(const std::string& path, SharedIcon icon) {
    byFile_.Keep(FileKey(path), std::move(icon));
}

std::string FileKey(const std::string& path) {
    std::string key = path;
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return key;
}
