// The WHERE clauses that select the runs of a period, built from the engine's own julian-day
// texts for its bounds. Both start with " WHERE " and end with one space, ready to be appended to
// a SELECT on Process.
#pragma once

#include "Period.h"
#include "TimeWindow.h"
#include "vxshared/StoreConnection.h"

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// Moves the window to start (see SetWindowStart) and returns the clause of the new period: runs
// created inside it, ended inside it, or spanning it with an end. Reports as VXQuery.
std::string BuildWindowFilter(const Store& store, TimeWindow& window, const Time& start,
                              int frameWidth);

// The clause of the period [from, to) for probes, selecting only runs that have an end; moves
// nothing. Reports as Control.
std::string BuildRangeFilter(const Store& store, const Time& from, const Time& to);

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

// The clause selecting every row that the range filter of any period with bounds within days may
// select, and more.
std::string CoverFilterOf(const JulianDays& days);

// A filter's condition without its " WHERE ", in brackets, ready to be joined with others.
std::string ConditionOf(const std::string& filter);

// A period's bounds as the probe pastes them, and the values the engine reads from those texts.
struct PeriodBounds {
    JulianDays days;
    double start = 0;
    double end = 0;
};

// The bounds of every period, read on connection in two statements and without a report: nothing
// for a period whose bound the engine cannot read (its probe reports that), and nothing for any
// when a statement fails.
std::vector<std::optional<PeriodBounds>> ReadPeriodBounds(sqlite3* connection,
                                                          const std::vector<Period>& periods);

// Either builder returns StoreSql::NoRunsFilter when the engine gives no julian day for a bound
// (reported as "Error constructing query"), so the query it ends finds no run.
