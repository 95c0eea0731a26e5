#include "RecordedUsers.h"

#include "StoreSql.h"
#include "vxshared/StoreConnection.h"
#include "vxshared/TraceLog.h"

#include <sqlite3.h>

namespace {

const char Module[] = "SettingsDlg";

}  // namespace

int LookUpRecordedUser(const std::string& userName) {
    StoreConnection store;
    // Refused whenever the table exists, which is neither reported nor a failure.
    store.Execute(StoreSql::CreateUserTable);
    StoreStatement query(store, StoreSql::SelectUserId, __LINE__, Module);
    query.BindText(1, userName);
    return query.Step() ? query.ColumnInt(0) : 0;
}

int AddRecordedUser(const std::string& userName) {
    StoreConnection store;
    StoreStatement insert(store, StoreSql::InsertUser, __LINE__, Module);
    insert.BindText(1, userName);
    // A refused insert (the name listed already, a read-only store) is reported by the step.
    insert.Step();
    // A fresh connection has made no earlier insert, so a failed one leaves 0 here.
    return static_cast<int>(sqlite3_last_insert_rowid(store.Handle()));
}

void RemoveRecordedUser(int id) {
    StoreConnection store;
    if (store.Execute(StoreSql::DeleteUserById + std::to_string(id) + ";") != SQLITE_OK) {
        WriteSqlError(store.ErrorText(), __LINE__, Module);
    }
}
