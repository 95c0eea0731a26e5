// One statement joins the run to the user list; a run whose user is gone gives no row at all.
#include "UserAndCrc.h"

#include "StoreSql.h"
#include "StoredCrc.h"

UserAndCrc ReadUserAndCrc(const Store& store, std::int32_t runId, const char* module) {
    StoreConnection connection(store);
    StoreStatement row(connection, StoreSql::UserAndCrcOfRun + std::to_string(runId) + ";",
                       __LINE__, module);
    UserAndCrc found;
    if (row.Step()) {
        const char* user = row.ColumnText(0);
        found.user = user != nullptr ? user : "";
        found.crc = ReadStoredCrc(row, 1, module).value_or(0);
    }
    return found;
}
