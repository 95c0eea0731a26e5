// The runs of a span by the window load's own filter, so that a list or a report shows exactly
// the runs the timeline draws for the same period; the user and the path come from subqueries,
// which give one row a run whatever the other tables hold.
#include "SpanRuns.h"

#include "IndexedAnswer.h"
#include "ProcessWindow.h"
#include "RecordedUsers.h"
#include "RunIndex.h"
#include "StoreSql.h"
#include "StoreTimeText.h"
#include "StoredCrc.h"
#include "WindowFilter.h"
#include "vxshared/LimitedTrace.h"

#include <algorithm>
#include <map>

namespace {

const char Module[] = "VXQuery";

StoreStatement SpanRunRows(sqlite3* connection, const std::string& condition,
                           StoreStatement::Reporting reporting) {
    return SpanRunStatement(connection, condition, StoreSql::SpanRunsEnd, reporting);
}

// The runs the window load's filter selects within bounds, by the literal statement.
std::vector<SpanRun> SpanRunsOf(const Store& store, const JulianDays& bounds) {
    StoreConnection connection(store);
    StoreStatement rows = SpanRunRows(connection.Handle(), ConditionOf(WindowFilterOf(bounds)),
                                      StoreStatement::Reporting::Everything);
    return ReadSpanRuns(rows);
}

}  // namespace

StoreStatement SpanRunStatement(sqlite3* connection, const std::string& condition,
                                const std::string& tail, StoreStatement::Reporting reporting) {
    const std::string sql =
        std::string(StoreSql::SpanRuns) +
        (HasUserList(connection) ? StoreSql::SpanRunUser : StoreSql::SpanRunNoUser) +
        StoreSql::SpanRunPath + " WHERE " + condition + tail;
    return StoreStatement(connection, sql, __LINE__, Module, reporting);
}

// A row without an end is skipped, as the window load skips it. Each time is read on its own, so
// that one the program cannot read leaves the other as it is.
std::vector<SpanRun> ReadSpanRuns(StoreStatement& rows) {
    std::vector<SpanRun> runs;
    LimitedTrace reports(__LINE__, Module);
    while (rows.Step()) {
        const char* endText = rows.ColumnText(2);
        if (endText == nullptr) {
            continue;
        }
        SpanRun run;
        run.id = rows.ColumnInteger(0).value_or(0);
        const bool startRead = ReadStoreTime(rows.ColumnText(1), run.start);
        const bool endRead = ReadStoreTime(endText, run.end);
        if (!startRead || !endRead) {
            reports.Write("time_from_string failed", __LINE__, Module);
        }
        run.crc = ReadStoredCrc(rows, 3, Module);
        if (const char* user = rows.ColumnText(4)) {
            run.user = user;
        }
        const char* path = rows.ColumnText(5);
        run.path = path != nullptr ? path : "";
        runs.push_back(std::move(run));
    }
    return runs;
}

std::vector<SpanRun> RunsOfSpan(const Store& store, const Time& start, const Time& end) {
    const WindowBounds bounds = BoundsOfSpan(store, start, end);
    return bounds ? SpanRunsOf(store, *bounds) : std::vector<SpanRun>();
}

// The span's statement on the rows the index names; the rows read before a failure are kept, as
// the literal read keeps them.
std::vector<SpanRun> RunsOfSpan(const Time& start, const Time& end, RunIndex& index,
                                std::chrono::milliseconds wait) {
    const WindowBounds bounds = BoundsOfSpan(index.IndexedStore(), start, end);
    if (!bounds) {
        return {};
    }
    const auto through = [&](const RunSnapshot& snapshot) -> std::optional<std::vector<SpanRun>> {
        const std::optional<std::string> condition = IndexedWindowCondition(snapshot, *bounds);
        if (!condition) {
            return std::nullopt;
        }
        if (condition->empty()) {
            return std::vector<SpanRun>();
        }
        StoreStatement rows =
            SpanRunRows(snapshot.connection, *condition, StoreStatement::Reporting::ColumnsOnly);
        return ReadIndexedRows(rows, ReadSpanRuns);
    };
    return ThroughIndexElse(index, wait, through,
                            [&](const Store& store) { return SpanRunsOf(store, *bounds); });
}

std::vector<PathTotal> TotalsByPath(const std::vector<SpanRun>& runs, const Time& start,
                                    const Time& end) {
    std::map<std::string, PathTotal> byPath;
    for (const SpanRun& run : runs) {
        PathTotal& total = byPath[run.path];
        total.path = run.path;
        ++total.runs;
        if (run.start.is_special() || run.end.is_special()) {
            continue;
        }
        const Time from = std::max(run.start, start);
        const Time to = std::min(run.end, end);
        if (from < to) {
            total.inside += to - from;
        }
        if (total.earliestStart.is_special() || run.start < total.earliestStart) {
            total.earliestStart = run.start;
        }
        if (total.latestEnd.is_special() || run.end > total.latestEnd) {
            total.latestEnd = run.end;
        }
    }
    std::vector<PathTotal> totals;
    for (auto& [path, total] : byPath) {
        totals.push_back(std::move(total));
    }
    return totals;
}
