// The run IDs are pasted as decimal numbers, which the program produced itself, so the statement
// holds no text from outside.
#include "RunUsers.h"

#include "RecordedUsers.h"
#include "StoreSql.h"

namespace {

const char Module[] = "VXQuery";

}  // namespace

std::map<std::int32_t, std::string> UsersOfRuns(const Store& store,
                                                const std::vector<std::int32_t>& runIds) {
    std::map<std::int32_t, std::string> users;
    if (runIds.empty()) {
        return users;
    }
    StoreConnection connection(store);
    if (!HasUserList(connection.Handle())) {
        return users;
    }
    std::string sql = StoreSql::UsersOfRuns;
    for (const std::int32_t id : runIds) {
        sql += (id == runIds.front() ? "" : ",") + std::to_string(id);
    }
    StoreStatement rows(connection, sql + StoreSql::UsersOfRunsEnd, __LINE__, Module);
    while (rows.Step()) {
        if (const char* user = rows.ColumnText(1)) {
            users[rows.ColumnInt(0)] = user;
        }
    }
    return users;
}
