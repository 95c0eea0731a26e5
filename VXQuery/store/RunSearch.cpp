// One statement does the whole search, so that a limit of ten takes ten rows from the engine's
// sorter and never the whole store's runs. The store has no index on the times, so that statement
// reads every run; in steps, each step reads a range of rowids, short enough that a writer that
// waits for the store gets it between two steps.
#include "RunSearch.h"

#include "PathCondition.h"
#include "StoreSql.h"

#include <boost/lexical_cast.hpp>
#include <algorithm>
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

std::string TailOf(const RunSearch& search) {
    return (search.backwards ? StoreSql::LatestFirstLimit : StoreSql::EarliestFirstLimit) +
           boost::lexical_cast<std::string>(search.limit) + ";";
}

void BindSearch(StoreStatement& rows, const RunSearch& search) {
    if (search.time) {
        rows.BindText(StoreSql::SearchTimeParameter, *search.time);
    }
    if (!search.text.empty()) {
        rows.BindText(StoreSql::SearchTextParameter, search.text);
    }
    if (search.fromRun) {
        sqlite3_bind_int64(rows.Handle(), StoreSql::SearchRunParameter, *search.fromRun);
    }
}

std::string Decimal(std::int64_t value) {
    return boost::lexical_cast<std::string>(value);
}

// The rowids of the runs the search finds among those of the range, at most its limit; nothing
// when the step failed.
std::optional<std::vector<std::int64_t>> StepRowids(sqlite3* connection,
                                                    const std::string& condition,
                                                    const RunSearch& search, std::int64_t first,
                                                    std::int64_t last) {
    StoreStatement rows(connection,
                        StoreSql::SearchStepRowids + condition + StoreSql::RowidFrom +
                            Decimal(first) + StoreSql::RowidTo + Decimal(last) + TailOf(search),
                        __LINE__, "VXQuery", StoreStatement::Reporting::Everything);
    BindSearch(rows, search);
    std::vector<std::int64_t> rowids;
    while (rows.Step()) {
        rowids.push_back(*rows.ColumnInteger(0));
    }
    if (!rows.Prepared() || rows.StepFailed()) {
        return std::nullopt;
    }
    return rowids;
}

}  // namespace

std::vector<SpanRun> FindRuns(const Store& store, const RunSearch& search) {
    StoreConnection connection(store);
    StoreStatement rows =
        SpanRunStatement(connection.Handle(), ConditionOf(search, connection.Handle()),
                         TailOf(search), StoreStatement::Reporting::Everything);
    BindSearch(rows, search);
    return ReadSpanRuns(rows);
}

// The runs a search finds are among the runs each step finds, so the one statement's order over
// those gives the one statement's answer.
std::vector<SpanRun> FindRunsInSteps(const Store& store, const RunSearch& search,
                                     std::int64_t rowsPerStep) {
    StoreConnection connection(store);
    const std::string condition = ConditionOf(search, connection.Handle());
    std::int64_t first = 0;
    std::int64_t last = -1;
    {
        StoreStatement range(connection, StoreSql::RowidRange, __LINE__, "VXQuery");
        if (!range.Step() || !range.ColumnInteger(0)) {
            return {};
        }
        first = *range.ColumnInteger(0);
        last = *range.ColumnInteger(1);
    }
    std::vector<std::int64_t> found;
    for (std::int64_t from = first; from <= last; from += rowsPerStep) {
        const std::int64_t to = from + std::min(rowsPerStep - 1, last - from);
        const auto step = StepRowids(connection.Handle(), condition, search, from, to);
        if (!step) {
            return {};
        }
        found.insert(found.end(), step->begin(), step->end());
        if (to == last) {
            break;
        }
    }
    if (found.empty()) {
        return {};
    }
    std::string among;
    for (const std::int64_t rowid : found) {
        among += (among.empty() ? "" : ",") + Decimal(rowid);
    }
    StoreStatement rows =
        SpanRunStatement(connection.Handle(), condition + StoreSql::RowidAmong + among + ")",
                         TailOf(search), StoreStatement::Reporting::Everything);
    BindSearch(rows, search);
    return ReadSpanRuns(rows);
}
