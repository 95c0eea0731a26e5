// The executables of runs: each run's path and Paths.ID, as the timeline decorates its bars.
#pragma once

#include "vxshared/StoreConnection.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct RunExecutable {
    std::string path;  // a NULL path reads as empty
    std::int32_t pathId = 0;
};

// The executable of each of runIds (ascending, each once), in that order; a run whose executable
// cannot be found is left out. One statement reads them all; a run that more than one row
// carries, or every run when that statement cannot be prepared or read to its end, is read by a
// statement of its own, whose first row counts, and so is a run whose path holds a NUL, which
// only the run's own statement reports. Only those statements report, as module.
std::vector<std::pair<std::int32_t, RunExecutable>> ExecutablesOfRuns(
    const Store& store, const std::vector<std::int32_t>& runIds, const char* module);
