/*
 * Asks the engine whether Paths.ID is the table's key; when it is not, the run's own path row
 * check is appended.
 */
#include "PathCondition.h"

#include "StoreSql.h"
#include "vxshared/StoreConnection.h"

std::string PathHoldsCondition(sqlite3* connection) {
    StoreStatement key(connection, StoreSql::PathIdIsKey);
    // A failed step counts as not a key, so the longer condition is chosen.
    const bool unique = key.Step() && key.ColumnInt(0) == 1;
    return unique ? StoreSql::PathsHolding
                  : std::string(StoreSql::PathsHolding) + StoreSql::OwnPathHolds;
}
