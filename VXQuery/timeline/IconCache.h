// The icons read from executables lately, one for each file however many Paths rows name it, and
// never more than a bound: every icon holds objects of the system's per-process supply (a user
// object and its bitmaps), which a session paging through months of many executables would
// otherwise exhaust. The least recently shown icon is dropped first; it is read again when its
// bar is drawn again.
#pragma once

#include "RecentlyUsed.h"
#include "VXQuery/inspect/ExecutableInspector.h"

#include <cstddef>
#include <string>

class IconCache {
  public:
    // Some 2,000 icons keep a session's user and GDI objects well below the system's default
    // limit of 10,000 each, and hold the executables of several windows.
    static constexpr std::size_t DefaultCapacity = 2000;

    explicit IconCache(std::size_t capacity = DefaultCapacity) : byFile_(capacity) {}

    std::size_t Capacity() const { return byFile_.Capacity(); }
    std::size_t Size() const { return byFile_.Size(); }

    // The icon kept for the file at path, now the most recently used; null when none is kept.
    SharedIcon Find(const std::string& path);
    // Keeps icon for the file at path as the most recently used, dropping the least recently used
    // beyond the capacity. A dropped icon is destroyed once nobody shows it any more.
    void Keep(const std::string& path, SharedIcon icon);

  private:
    RecentlyUsed<std::string, SharedIcon> byFile_;
};

// The key of the file a path names: Windows file names do not tell case apart, so two Paths rows
// that differ only in the case of their letters name one file.
std::string FileKey(const std::string& path);
