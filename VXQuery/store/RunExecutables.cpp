// The executables of many runs by one statement, falling back on one statement a run where that
// statement cannot tell a run's first row or cannot report what a path holds.
#include "RunExecutables.h"

#include "DecimalList.h"
#include "StoreSql.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {

struct ReadExecutable {
    RunExecutable executable;
    bool pathHeldNul = false;  // read as NULL by a statement that does not report it
};

using ExecutablesById = std::map<std::int32_t, std::vector<ReadExecutable>>;

ReadExecutable ExecutableOfRow(const StoreStatement& row) {
    const char* text = row.ColumnText(0);
    return {{text != nullptr ? text : "", row.ColumnInt(1)}, row.ColumnHoldsNul(0)};
}

// Every row of the joined statement for the run IDs, by run ID; nothing when the statement cannot
// be prepared or read to its end, or gives a row for an ID it was not asked for.
std::optional<ExecutablesById> ReadAllExecutables(const Store& store,
                                                  const std::vector<std::int32_t>& runIds) {
    StoreConnection connection(store);
    StoreStatement rows(connection.Handle(),
                        StoreSql::PathsOfRuns + DecimalList(runIds) + StoreSql::PathsOfRunsEnd);
    if (!rows.Prepared()) {
        return std::nullopt;
    }
    ExecutablesById found;
    while (rows.Step()) {
        const std::int32_t id = rows.ColumnInt(2);
        if (!std::binary_search(runIds.begin(), runIds.end(), id)) {
            return std::nullopt;
        }
        found[id].push_back(ExecutableOfRow(rows));
    }
    if (rows.LastStepResult() != SQLITE_DONE) {
        return std::nullopt;
    }
    return found;
}

// The run's own statement, reporting a failed prepare as module.
std::optional<RunExecutable> ReadExecutableOfRun(const Store& store, std::int32_t id,
                                                 const char* module) {
    StoreConnection connection(store);
    StoreStatement row(connection, StoreSql::PathOfRun + std::to_string(id) + ";", __LINE__,
                       module);
    if (!row.Step()) {
        return std::nullopt;
    }
    return ExecutableOfRow(row).executable;
}

}  // namespace

std::vector<std::pair<std::int32_t, RunExecutable>> ExecutablesOfRuns(
    const Store& store, const std::vector<std::int32_t>& runIds, const char* module) {
    std::vector<std::pair<std::int32_t, RunExecutable>> executables;
    if (runIds.empty()) {
        return executables;
    }
    const std::optional<ExecutablesById> all = ReadAllExecutables(store, runIds);
    for (const std::int32_t id : runIds) {
        std::optional<RunExecutable> executable;
        if (!all) {
            executable = ReadExecutableOfRun(store, id, module);
        } else if (const auto found = all->find(id); found != all->end()) {
            const bool alone = found->second.size() == 1 && !found->second.front().pathHeldNul;
            executable =
                alone ? found->second.front().executable : ReadExecutableOfRun(store, id, module);
        }
        if (executable) {
            executables.emplace_back(id, std::move(*executable));
        }
    }
    return executables;
}
