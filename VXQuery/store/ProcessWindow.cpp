// Reading the runs of one period into the process window. A read that keeps no run leaves the
// window shown as it was, so the caller can still fall back on it.
#include "ProcessWindow.h"

#include "IndexedAnswer.h"
#include "PathCondition.h"
#include "RunIndex.h"
#include "StoreSql.h"
#include "StoreTimeText.h"
#include "WindowFilter.h"
#include "vxshared/LimitedTrace.h"
#include "vxshared/StoreConnection.h"

#include <sqlite3.h>

#include <vector>

namespace {

const char Module[] = "VXQuery";

// The run of the current row. A creation text that cannot be read leaves both times unset, since
// the end is then not read either.
ProcessSpan ReadSpan(const StoreStatement& rows, const char* destructionText,
                     LimitedTrace& reports) {
    ProcessSpan span;
    span.id = rows.ColumnInt(0);
    if (!ReadStoreTime(rows.ColumnText(1), span.creation) ||
        !ReadStoreTime(destructionText, span.destruction)) {
        reports.Write("time_from_string failed", __LINE__, Module);
    }
    if (span.id < 1) {
        reports.Write("Invalid ProcessID", __LINE__, Module);
    }
    return span;
}

void ClearWindow(ProcessWindow& window) {
    window.lineMap.clear();
    window.runMap.clear();
    window.pathKeyMap.clear();
}

// The rows of the window statement, whichever rows it was run on. A window of many unreadable
// rows leaves the first few reports and their count.
std::int32_t KeepRuns(StoreStatement& rows, ProcessWindow& window) {
    std::int32_t kept = 0;
    LimitedTrace reports(__LINE__, Module);
    while (rows.Step()) {
        const char* destructionText = rows.ColumnText(2);
        if (destructionText == nullptr) {
            continue;
        }
        if (kept == 0) {
            ClearWindow(window);
            window.loadedPathText = window.pathText;
        }
        ++kept;
        const ProcessSpan span = ReadSpan(rows, destructionText, reports);
        window.assignmentList.push_back(span);
        window.runMap.try_emplace(span.id, span);
    }
    return kept;
}

// The window statement of either way of reading, prepared at one place, so that what its column
// reads report is reported alike. condition has no " WHERE "; the path text, when the window has
// one, narrows it.
StoreStatement WindowRows(sqlite3* connection, const std::string& condition,
                          const ProcessWindow& window, StoreStatement::Reporting reporting) {
    const std::string paths = window.pathText ? PathHoldsCondition(connection) + " " : "";
    return StoreStatement(
        connection,
        StoreSql::WindowRuns + (" WHERE " + condition) + paths + StoreSql::WindowRunsEnd, __LINE__,
        Module, reporting);
}

// The rows of the window's statement, its path text bound first.
std::int32_t KeepRunsOf(StoreStatement& rows, ProcessWindow& window) {
    if (window.pathText) {
        rows.BindText(StoreSql::SearchTextParameter, *window.pathText);
    }
    return KeepRuns(rows, window);
}

// The literal clause as the statement of the whole window has always run it, when no path text
// narrows it.
std::string WindowCondition(const ProcessWindow& window) {
    const std::string clause = WindowClauseOf(window.filter);
    return window.pathText ? ConditionOf(clause) : clause.substr(std::string(" WHERE ").size());
}

}  // namespace

std::int32_t ReadWindowRuns(const Store& store, ProcessWindow& window) {
    StoreConnection connection(store);
    StoreStatement rows = WindowRows(connection.Handle(), WindowCondition(window), window,
                                     StoreStatement::Reporting::Everything);
    return KeepRunsOf(rows, window);
}

std::optional<std::string> IndexedWindowCondition(const RunSnapshot& snapshot,
                                                  const JulianDays& days) {
    StoreStatement values(snapshot.connection, "SELECT " + days.start + "," + days.end + ";");
    if (!values.Step()) {
        return std::nullopt;
    }
    const std::optional<std::vector<std::int64_t>> candidates = snapshot.runs.WindowCandidates(
        sqlite3_column_double(values.Handle(), 0), sqlite3_column_double(values.Handle(), 1));
    if (!candidates) {
        return std::nullopt;
    }
    return candidates->empty()
               ? ""
               : snapshot.runs.RowIdList(*candidates) + " AND " + ConditionOf(WindowFilterOf(days));
}

// The window statement on the rows the index names; the rows read before a failure are kept, as
// the literal read keeps them, and its failure is the load's.
std::int32_t ReadWindowRuns(ProcessWindow& window, RunIndex& index,
                            std::chrono::milliseconds wait) {
    if (!window.filter) {
        return ReadWindowRuns(index.IndexedStore(), window);
    }
    const auto through = [&](const RunSnapshot& snapshot) -> std::optional<std::int32_t> {
        const std::optional<std::string> condition =
            IndexedWindowCondition(snapshot, *window.filter);
        if (!condition) {
            return std::nullopt;
        }
        if (condition->empty()) {
            return 0;
        }
        StoreStatement rows = WindowRows(snapshot.connection, *condition, window,
                                         StoreStatement::Reporting::ColumnsOnly);
        return ReadIndexedRows(rows,
                               [&](StoreStatement& kept) { return KeepRunsOf(kept, window); });
    };
    return ThroughIndexElse(index, wait, through,
                            [&](const Store& store) { return ReadWindowRuns(store, window); });
}
