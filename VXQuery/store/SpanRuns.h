// The ended runs of a span of time as plain values, with what the store knows of each, and their
// totals by executable: what a list of runs or a report over a period reads.
#pragma once

#include "vxshared/StoreConnection.h"
#include "vxshared/TimeText.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class RunIndex;

struct SpanRun {
    std::int64_t id = 0;
    Time start;  // as DATETIME gives it, whole seconds; not-a-date-time when unreadable
    Time end;    // the same, read whether or not the start could be
    std::optional<std::uint32_t> crc;  // nothing for NULL or a value no checksum can be
    std::optional<std::string> user;   // nothing when the run's VXLogUser row is gone
    std::string path;                  // empty when the run's Paths row is gone
};

// The runs with an end that a window from start to end loads, ordered by creation, then by ID.
// A bound the engine cannot read gives no runs. Reports as VXQuery: a failed statement, a time
// that cannot be read ("time_from_string failed", the first few and their count), an invalid CRC.
std::vector<SpanRun> RunsOfSpan(const Store& store, const Time& start, const Time& end);

// The same on the index's store, reading only the rows the index names when it answers within
// wait, else as above.
std::vector<SpanRun> RunsOfSpan(const Time& start, const Time& end, RunIndex& index,
                                std::chrono::milliseconds wait);

// The statement that reads the runs a condition on Process selects, as RunsOfSpan reads them,
// followed by tail (its order, a limit and the ";"), and the reading of its rows: a row without
// an end is skipped, as the window load skips it. For other selections of runs, such as a search.
StoreStatement SpanRunStatement(sqlite3* connection, const std::string& condition,
                                const std::string& tail, StoreStatement::Reporting reporting);
std::vector<SpanRun> ReadSpanRuns(StoreStatement& rows);

// What the runs of one executable path come to within a span.
struct PathTotal {
    std::string path;
    std::int64_t runs = 0;
    Duration inside{0, 0, 0};  // the runs' time between the span's bounds
    Time earliestStart;        // not-a-date-time while no run's times could be read
    Time latestEnd;
};

// The totals of runs by path, in path order. A run whose times could not be read counts as a run
// and adds no time.
std::vector<PathTotal> TotalsByPath(const std::vector<SpanRun>& runs, const Time& start,
                                    const Time& end);
