// How long the commands hold the interface thread, and what a whole load costs, on the large
// generated store.
#pragma once

#include "vxshared/TimeText.h"

#include <cstdint>
#include <string>
#include <vector>

// Registers, each right after a recorder's write and through the run index beside the literal
// statements: the drill-downs of the year, the month and the day of start, each one block of the
// interface thread (the longest and the median of the rounds); the whole load of the window that
// begins at start in a frame frameWidth wide (query, lines, layout, decorations); the total run
// time of topCrc. Then the index's upkeep: its read of the store and beside a recorder writing ten
// times a second (how long it held the store, its processor time, its memory); and the whole load
// beside the bare statement windowSql in the sqlite3 shell.
void RegisterCommandBenchmarks(const std::string& storePath, const Time& start, int frameWidth,
                               std::uint32_t topCrc, const std::vector<std::string>& windowSql);
