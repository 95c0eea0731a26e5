// Loading a window: its ended runs read from the store in creation order, then packed onto lines.
#pragma once

#include "VXQuery/store/ProcessWindow.h"

#include <cstdint>

// Reads the runs of store that the window's filter selects and assigns their lines, except to runs
// whose times could not be read. Returns the number kept; when none is kept the window's runs and
// lines stay as they were. The assignment list is empty afterwards. Reports as VXQuery.
std::int32_t LoadWindow(const Store& store, ProcessWindow& window);

// The same on the index's store, reading through the index (see ReadWindowRuns): while it reads
// the store for the first time, or anew, the load waits for it up to half a minute
// (RunIndex::WorkerWait), so that the one statement over the whole store that the literal load
// runs does not hold the store that long instead.
std::int32_t LoadWindow(ProcessWindow& window, RunIndex& index);
