// A map that keeps at most a bound of entries and drops the least recently used first: what the
// loads remember of executables from one window to the next, which a session paging through months
// of a store would otherwise let grow without end.
#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <utility>

template <typename Key, typename Value>
class RecentlyUsed {
  public:
    explicit RecentlyUsed(std::size_t capacity) : capacity_(capacity) {}

    // The entries point into their own list, which a copy would not share; a move keeps them.
    RecentlyUsed(const RecentlyUsed&) = delete;
    RecentlyUsed& operator=(const RecentlyUsed&) = delete;
    RecentlyUsed(RecentlyUsed&&) = default;
    RecentlyUsed& operator=(RecentlyUsed&&) = default;

    std::size_t Capacity() const { return capacity_; }
    std::size_t Size() const { return byKey_.size(); }

    // The value kept for key, now the most recently used; null when none is kept. It stays valid
    // until the next Keep.
    const Value* Find(const Key& key) {
        const auto found = byKey_.find(key);
        if (found == byKey_.end()) {
            return nullptr;
        }
        entries_.splice(entries_.begin(), entries_, found->second);
        return &found->second->second;
    }

    // Keeps value for key as the most recently used, in place of any value kept for it, dropping
    // the least recently used beyond the capacity.
    void Keep(const Key& key, Value value) {
        const auto found = byKey_.find(key);
        if (found != byKey_.end()) {
            entries_.erase(found->second);
            byKey_.erase(found);
        }
        entries_.emplace_front(key, std::move(value));
        byKey_.emplace(key, entries_.begin());
        while (byKey_.size() > capacity_) {
            byKey_.erase(entries_.back().first);
            entries_.pop_back();
        }
    }

  private:
    using Entries = std::list<std::pair<Key, Value>>;  // most recently used first

    std::size_t capacity_;
    Entries entries_;
    std::map<Key, typename Entries::iterator> byKey_;
};
