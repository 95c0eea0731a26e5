// One statement does the whole search, so that a limit of ten takes ten rows from the engine's
// sorter and never the whole store's runs.
#include "RunSearch.h"

#include "PathCondition.h"
#include "StoreSql.h"

#include <boost/lexical_cast.hpp>
#include <sqlite3.h>

namespace {

std::string ConditionOf(const RunSearch& search, sqlite3* connection) {
    std::string condition = StoreSql::EndedRun;
    if (search.time) {
        if (search.atTime) {
            condition += search.backwards ? StoreSql::CreatedAtOrBeforeBound
                                          : StoreSql::CreatedAtOrAfterBound;
        } else {
            condition +=
                search.backwards ? StoreSql::CreatedBeforeBound : StoreSql::CreatedAfterBound;
        }
    }
    if (search.fromRun) {
        condition += search.backwards ? StoreSql::BeforeRun : StoreSql::AfterRun;
    }
    if (!search.text.empty()) {
        condition += PathHoldsCondition(connection);
    }
    return condition + StoreSql::EndReadable;
}

}  // namespace

std::vector<SpanRun> FindRuns(const Store& store, const RunSearch& search) {
    StoreConnection connection(store);
    const std::string tail =
        (search.backwards ? StoreSql::LatestFirstLimit : StoreSql::EarliestFirstLimit) +
        boost::lexical_cast<std::string>(search.limit) + ";";
    StoreStatement rows =
        SpanRunStatement(connection.Handle(), ConditionOf(search, connection.Handle()), tail,
                         StoreStatement::Reporting::Everything);
    if (search.time) {
        rows.BindText(StoreSql::SearchTimeParameter, *search.time);
    }
    if (!search.text.empty()) {
        rows.BindText(StoreSql::SearchTextParameter, search.text);
    }
    if (search.fromRun) {
        sqlite3_bind_int64(rows.Handle(), StoreSql::SearchRunParameter, *search.fromRun);
    }
    return ReadSpanRuns(rows);
}
