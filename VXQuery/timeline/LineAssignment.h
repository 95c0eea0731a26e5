// Packs the runs of one window onto timeline lines: greedy first fit in load order, one line per
// pass, so runs on one line never touch or overlap in time.
#pragma once

#include "VXQuery/store/ProcessWindow.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

struct TimeInterval {
    Time creation;
    Time destruction;
};

// One line while lines are assigned: the intervals placed on it, in placement order.
struct TimelineLine {
    std::vector<TimeInterval> intervals;
};

// The working state of one assignment.
struct LineOccupancy {
    std::vector<TimelineLine> lines;  // index 0 is line 1
    std::int32_t placed = 0;
};

// Places interval on line (from 1) when it starts strictly after the line's last interval ends,
// or opens the line when it does not exist yet.
bool TryPlace(LineOccupancy& occupancy, const TimeInterval& interval, std::int32_t line);

// Fills lineMap (an ID already there keeps its line) and sets lineCount; consumes runs.
void AssignLines(std::list<ProcessSpan> runs, std::map<std::int32_t, std::int32_t>& lineMap,
                 std::int32_t& lineCount);
