// How long the commands hold the interface thread, and what a whole load costs, on the large
// generated store.
#pragma once

#include "vxshared/TimeText.h"

#include <string>
#include <vector>

// Registers the drill-downs of the year, the month and the day of start, each one freeze of the
// interface thread (the longest and the median of the rounds), through the run index and through
// the literal probes; the run index's read of the whole store (time and resident memory); and the
// whole load of the window that begins at start in a frame frameWidth wide (query, lines, layout,
// decorations) through the index beside the bare statement windowSql in the sqlite3 shell.
void RegisterCommandBenchmarks(const std::string& storePath, const Time& start, int frameWidth,
                               const std::vector<std::string>& windowSql);
