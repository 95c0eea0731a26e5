// The WHERE clauses that select the runs of a period, built from the engine's own julian-day
// texts for its bounds. Both start with " WHERE " and end with one space, ready to be appended to
// a SELECT on Process.
#pragma once

#include "TimeWindow.h"

#include <string>

// Moves the window to start (see SetWindowStart) and returns the clause of the new period: runs
// created inside it, ended inside it, or spanning it with an end. Reports as VXQuery.
std::string BuildWindowFilter(TimeWindow& window, const Time& start, int frameWidth);

// The clause of the period [from, to) for probes, selecting only runs that have an end; moves
// nothing. Reports as Control.
std::string BuildRangeFilter(const Time& from, const Time& to);

// The engine's texts for the julian days of a period's bounds, pasted into its clause unchanged.
struct JulianDays {
    std::string start;
    std::string end;
};

// The clause of either filter for days, as BuildWindowFilter and BuildRangeFilter build it.
std::string WindowFilterOf(const JulianDays& days);
std::string RangeFilterOf(const JulianDays& days);

// The bounds a window filter was built from; false for any text that BuildWindowFilter does not
// build, such as StoreSql::NoRunsFilter.
bool ReadWindowFilterBounds(const std::string& filter, JulianDays& days);

// Either builder returns StoreSql::NoRunsFilter when the engine gives no julian day for a bound
// (reported as "Error constructing query"), so the query it ends finds no run.
