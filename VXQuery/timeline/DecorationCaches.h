// What the loads remember of executables from one window to the next, so that paging back and
// forth reads a file's icon and version block once: both bounded, the least recently shown
// dropped first and read again when a bar shows it again.
#pragma once

#include "IconCache.h"
#include "RecentlyUsed.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Product names by Paths.ID, the empty name of an executable with only a description included.
// A store may write a Paths row for every run, so their number has no bound of its own; 20,000
// names (a few megabytes) hold the executables of many windows.
class ProductNameCache : public RecentlyUsed<std::int32_t, std::string> {
  public:
    static constexpr std::size_t DefaultCapacity = 20000;

    explicit ProductNameCache(std::size_t capacity = DefaultCapacity) : RecentlyUsed(capacity) {}
};

// The loading worker's alone: loads are serialised, and the interface thread reads only what a
// load copied into its model.
struct DecorationCaches {
    IconCache icons;
    ProductNameCache productNames;
};
