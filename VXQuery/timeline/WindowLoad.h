// Loading a window: its ended runs read from the store in creation order, then packed onto lines.
#pragma once

#include "VXQuery/store/ProcessWindow.h"

#include <cstdint>

// Reads the runs that the window's filter selects and assigns their lines, except to runs whose
// times could not be read. Returns the number kept; when none is kept the window's runs and lines
// stay as they were. The assignment list is empty afterwards. Reports as VXQuery.
std::int32_t LoadWindow(ProcessWindow& window);

// The same, reading through the index when it is current (see ReadWindowRuns).
std::int32_t LoadWindow(ProcessWindow& window, RunIndex& index);
