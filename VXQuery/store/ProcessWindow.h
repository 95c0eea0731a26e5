// The runs of a loaded window and their timeline lines, held by the window's model: filled by its
// load on the loading worker, then read by the interface thread only while that model is shown.
#pragma once

#include "WindowFilter.h"
#include "vxshared/StoreConnection.h"
#include "vxshared/TimeText.h"

#include <chrono>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>

// One run as loaded: whole-second times (not-a-date-time where the store text could not be read)
// and the store's Process.ID.
struct ProcessSpan {
    Time creation;
    Time destruction;
    std::int32_t id = 0;
};

struct ProcessWindow {
    WindowBounds filter;  // the period to load
    // Only the runs whose path holds this text, as PathContains compares, or every run: what the
    // next load keeps, and what kept the runs loaded now.
    std::optional<std::string> pathText;
    std::optional<std::string> loadedPathText;
    std::map<std::int32_t, std::int32_t> lineMap;     // run ID -> timeline line, from 1
    std::map<std::int32_t, ProcessSpan> runMap;       // run ID -> the run
    std::map<std::int32_t, std::int32_t> pathKeyMap;  // run ID -> Paths.ID, filled by the layout
    std::int32_t lineCount = 0;                       // lines in use
    std::list<ProcessSpan> assignmentList;            // load order; empty between loads
};

class RunIndex;
class StoreStatement;
struct RunSnapshot;

// Reads the ended runs of store that the filter selects into the run map and, in creation order,
// the assignment list; the line map and the path-key map are emptied with the run map at the first
// kept row. Returns the number kept; when none is kept the window stays as it was. Packing the
// runs onto lines is the caller's (see LoadWindow). Reports as VXQuery.
std::int32_t ReadWindowRuns(const Store& store, ProcessWindow& window);

// The same on the index's store, reading only the rows the index names when it answers within
// wait, else as above.
std::int32_t ReadWindowRuns(ProcessWindow& window, RunIndex& index, std::chrono::milliseconds wait);

// The condition of the window statement for bounds days, restricted to the rows the index names
// that it may select ("" when it can select none); nothing when the index cannot tell (too many
// rows, or bounds whose values the engine does not give). Reports nothing.
std::optional<std::string> IndexedWindowCondition(const RunSnapshot& snapshot,
                                                  const JulianDays& days);
