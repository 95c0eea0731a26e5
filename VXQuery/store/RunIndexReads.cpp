// The rows of Process as the run index reads them, by rowid, so that a read may stop anywhere and
// the next one go on from the last row held.
#include "RunIndexReads.h"

#include "vxshared/StoreConnection.h"

#include <sqlite3.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The rows after rowid, in rowid order; every row when there is none. A sentinel rowid would miss
// a row at the least rowid the engine allows.
std::string RowsAfter(const ProcessLayout& layout, std::optional<std::int64_t> rowid) {
    return "SELECT " + layout.RowColumns() + " FROM Process" +
           (rowid ? " WHERE " + layout.rowid + ">" + std::to_string(*rowid) : "") + " ORDER BY " +
           layout.rowid + ";";
}

}  // namespace

bool HeldByWriter(int result) {
    return (result & 0xFF) == SQLITE_BUSY || (result & 0xFF) == SQLITE_LOCKED;
}

ReadEnd EndOfFailure(int result) {
    return HeldByWriter(result) ? ReadEnd::Held : ReadEnd::Damaged;
}

long long SchemaVersion(sqlite3* connection) {
    StoreStatement version(connection, "PRAGMA schema_version;");
    return version.Step() ? sqlite3_column_int64(version.Handle(), 0) : -1;
}

ReadEnd ReadRowsAfter(sqlite3* connection, IndexedRuns& runs, std::size_t rowLimit,
                      std::chrono::steady_clock::time_point deadline) {
    StoreStatement rows(connection, RowsAfter(runs.Layout(), runs.LastRowId()));
    for (std::size_t count = 0; rows.Step(); ++count) {
        if (count == rowLimit ||
            (count % 64 == 0 && std::chrono::steady_clock::now() >= deadline)) {
            return ReadEnd::Behind;
        }
        if (!runs.Add(ReadStoredRun(rows.Handle()))) {
            return ReadEnd::Overflow;
        }
    }
    return rows.LastStepResult() == SQLITE_DONE ? ReadEnd::Done
                                                : EndOfFailure(rows.LastStepResult());
}

ReadEnd RereadOpenRuns(sqlite3* connection, IndexedRuns& runs) {
    const std::vector<std::int64_t> open = runs.OpenRowIds();
    if (open.empty()) {
        return ReadEnd::Done;
    }
    StoreStatement again(connection, "SELECT " + runs.Layout().RowColumns() +
                                         " FROM Process WHERE " + runs.RowIdList(open) + ";");
    std::map<std::int64_t, StoredRun> found;
    while (again.Step()) {
        const StoredRun run = ReadStoredRun(again.Handle());
        found.emplace(run.rowid, run);
    }
    if (again.LastStepResult() != SQLITE_DONE) {
        return EndOfFailure(again.LastStepResult());
    }
    for (const std::int64_t rowid : open) {
        const auto run = found.find(rowid);
        if (!runs.Reread(
                rowid, run != found.end() ? std::optional<StoredRun>(run->second) : std::nullopt)) {
            return ReadEnd::Overflow;
        }
    }
    return ReadEnd::Done;
}
