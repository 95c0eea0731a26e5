#include "RecordedUsers.h"

#include "StoreSql.h"
#include "vxshared/StoreConnection.h"
#include "vxshared/TraceLog.h"

#include <sqlite3.h>

namespace {

const char Module[] = "SettingsDlg";

}  // namespace

std::int64_t LookUpRecordedUser(const Store& store, const std::string& userName) {
    return FindRecordedUser(store, userName).value_or(0);
}

// A failed prepare or step is reported by the statement; only the end of the rows means that the
// user is not listed.
std::optional<std::int64_t> FindRecordedUser(const Store& store, const std::string& userName) {
    StoreConnection connection(store);
    // Refused whenever the table exists, which is neither reported nor a failure.
    connection.Execute(StoreSql::CreateUserTable);
    StoreStatement query(connection, StoreSql::SelectUserId, __LINE__, Module);
    query.BindText(1, userName);
    if (query.Step()) {
        return query.ColumnInteger(0).value_or(0);
    }
    if (query.LastStepResult() != SQLITE_DONE) {
        return std::nullopt;
    }
    return 0;
}

std::int64_t AddRecordedUser(const Store& store, const std::string& userName) {
    StoreConnection connection(store);
    StoreStatement insert(connection, StoreSql::InsertUser, __LINE__, Module);
    insert.BindText(1, userName);
    // A refused insert (the name listed already, a read-only store) is reported by the step.
    insert.Step();
    // A fresh connection has made no earlier insert, so a failed one leaves 0 here.
    return sqlite3_last_insert_rowid(connection.Handle());
}

bool RemoveRecordedUser(const Store& store, std::int64_t id, const std::string& userName) {
    StoreConnection connection(store);
    StoreStatement remove(connection, StoreSql::DeleteUser, __LINE__, Module);
    if (!remove.Prepared()) {
        return false;
    }
    sqlite3_bind_int64(remove.Handle(), 1, id);
    remove.BindText(2, userName);
    remove.Step();
    return remove.LastStepResult() == SQLITE_DONE && sqlite3_changes(connection.Handle()) > 0;
}

bool HasUserList(sqlite3* connection) {
    StoreStatement table(connection, StoreSql::HasUserList);
    return table.Step() || !table.Prepared() || table.StepFailed();
}
