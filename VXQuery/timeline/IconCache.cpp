#include "IconCache.h"

SharedIcon IconCache::Find(const std::string& path) {
    const auto found = byFile_.find(FileKey(path));
    if (found == byFile_.end()) {
        return nullptr;
    }
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->second;
}

void IconCache::Keep(const std::string& path, SharedIcon icon) {
    const std::string key = FileKey(path);
    const auto found = byFile_.find(key);
    if (found != byFile_.end()) {
        entries_.erase(found->second);
        byFile_.erase(found);
    }
    entries_.emplace_front(key, std::move(icon));
    byFile_.emplace(key, entries_.begin());
    while (byFile_.size() > capacity_) {
        byFile_.erase(entries_.back().first);
        entries_.pop_back();
    }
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
