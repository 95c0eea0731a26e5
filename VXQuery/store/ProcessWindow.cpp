// Reading the runs of one period into the process window. A read that keeps no run leaves the
// window shown as it was, so the caller can still fall back on it.
#include "ProcessWindow.h"

#include "RunIndex.h"
#include "StoreSql.h"
#include "StoreTimeText.h"
#include "vxshared/LimitedTrace.h"
#include "vxshared/StoreConnection.h"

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
        }
        ++kept;
        const ProcessSpan span = ReadSpan(rows, destructionText, reports);
        window.assignmentList.push_back(span);
        window.runMap.try_emplace(span.id, span);
    }
    return kept;
}

}  // namespace

std::int32_t ReadWindowRuns(ProcessWindow& window) {
    const std::string sql = StoreSql::WindowRuns + window.filter + StoreSql::WindowRunsEnd;
    StoreConnection store;
    StoreStatement rows(store, sql, __LINE__, Module);
    return KeepRuns(rows, window);
}

std::int32_t ReadWindowRuns(ProcessWindow& window, RunIndex& index) {
    std::int32_t kept = 0;
    if (index.ReadWindowRows(window.filter,
                             [&](StoreStatement& rows) { kept = KeepRuns(rows, window); })) {
        return kept;
    }
    return ReadWindowRuns(window);
}
