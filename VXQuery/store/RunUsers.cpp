// The users of the runs in one statement, when the store holds the user list.
#include "RunUsers.h"

#include "DecimalList.h"
#include "RecordedUsers.h"
#include "StoreSql.h"

namespace {

const char Module[] = "VXQuery";

}  // namespace

// Builds one statement from the IDs as a decimal list, reading each row's run ID from column 0 and
// its user name from column 1.
std::map<std::int32_t, std::string> UsersOfRuns(const Store& store,
                                                const std::vector<std::int32_t>& runIds) {
    std::map<std::int32_t, std::string> users;
    // With no IDs it returns before opening a connection, so no statement with an empty list is
    // ever built.
    if (runIds.empty()) {
        return users;
    }
    StoreConnection connection(store);
    if (!HasUserList(connection.Handle())) {
        return users;
    }
    StoreStatement rows(connection,
                        StoreSql::UsersOfRuns + DecimalList(runIds) + StoreSql::UsersOfRunsEnd,
                        __LINE__, Module);
    while (rows.Step()) {
        // A NULL user leaves that run out of the map rather than storing an empty name.
        if (const char* user = rows.ColumnText(1)) {
            users[rows.ColumnInt(0)] = user;
        }
    }
    return users;
}
