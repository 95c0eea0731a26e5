// One statement does the whole search, so that a limit of ten reads ten rows from the sorter and
// never the whole store's runs. The path is matched as bytes: the engine's lower() folds ASCII
// letters only, and comparing blobs keeps instr() from skipping a match that starts on a byte it
// would take for the middle of a UTF-8 character. A path holding a NUL reads as no path, as
// every read of the store takes it, so it matches only the empty text.
#include "RunSearch.h"

#include "StoreSql.h"

#include <boost/lexical_cast.hpp>

namespace {

std::string ConditionOf(const RunSearch& search) {
    std::string condition = StoreSql::EndedRun;
    if (search.time) {
        condition += search.backwards ? StoreSql::CreatedBeforeBound : StoreSql::CreatedAfterBound;
    }
    if (!search.text.empty()) {
        condition += StoreSql::PathHoldsBound;
    }
    return condition;
}

}  // namespace

std::vector<SpanRun> FindRuns(const Store& store, const RunSearch& search) {
    StoreConnection connection(store);
    const std::string tail =
        (search.backwards ? StoreSql::LatestFirstLimit : StoreSql::EarliestFirstLimit) +
        boost::lexical_cast<std::string>(search.limit) + ";";
    StoreStatement rows = SpanRunStatement(connection.Handle(), ConditionOf(search), tail,
                                           StoreStatement::Reporting::Everything);
    if (search.time) {
        rows.BindText(StoreSql::SearchTimeParameter, *search.time);
    }
    if (!search.text.empty()) {
        rows.BindText(StoreSql::SearchTextParameter, search.text);
    }
    return ReadSpanRuns(rows);
}
