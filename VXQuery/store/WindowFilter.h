// The periods whose runs a window load or a probe selects, kept as the engine's own julian-day
// texts for their bounds, and the WHERE clauses built from them. Every clause starts with
// " WHERE " and ends with one space, ready to be appended to a SELECT on Process.
#pragma once

#include "Period.h"
#include "TimeWindow.h"
#include "vxshared/StoreConnection.h"

#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// The clause of the period [from, to) for probes, selecting only runs that have an end; moves
// nothing. Reports as Control.
std::string BuildRangeFilter(const Store& store, const Time& from, const Time& to);

// The engine's texts for the julian days of a period's bounds, pasted into its clause unchanged.
struct JulianDays {
    std::string start;
    std::string end;
};

bool operator==(const JulianDays& a, const JulianDays& b);

// A window's period as a load selects it: the julian days of its bounds, or nothing when the
// engine could not read one ("Error constructing query"), a period that holds no run.
using WindowBounds = std::optional<JulianDays>;

// Moves the window to start (see SetWindowStart) and returns the bounds of the new period, whose
// load selects the runs created inside it, ended inside it, or spanning it with an end. Reports
// as VXQuery.
WindowBounds BuildWindowFilter(const Store& store, TimeWindow& window, const Time& start,
                               int frameWidth);

// The bounds of the period from start to end as BuildWindowFilter finds them, moving nothing.
WindowBounds BoundsOfSpan(const Store& store, const Time& start, const Time& end);

// The clause a window load runs for bounds: WindowFilterOf the days, or StoreSql::NoRunsFilter.
std::string WindowClauseOf(const WindowBounds& bounds);

// The clause of either filter for days, as a window load and BuildRangeFilter build it.
std::string WindowFilterOf(const JulianDays& days);
std::string RangeFilterOf(const JulianDays& days);

// A filter's condition without its " WHERE ", in brackets, ready to be joined with others.
std::string ConditionOf(const std::string& filter);

// A period's bounds as the probe pastes them, the values the engine reads from those texts, and
// the period's own times as exact julian days (the texts carry fewer digits).
struct PeriodBounds {
    JulianDays days;
    double start = 0;
    double end = 0;
    double from = 0;
    double to = 0;
};

// The bounds of every period, read on connection in two statements and without a report: nothing
// for a period whose bound the engine cannot read (its probe reports that), and nothing for any
// when a statement fails.
std::vector<std::optional<PeriodBounds>> ReadPeriodBounds(sqlite3* connection,
                                                          const std::vector<Period>& periods);

// BuildRangeFilter returns StoreSql::NoRunsFilter when the engine gives no julian day for a bound
// (reported as "Error constructing query"), so the query it ends finds no run.
