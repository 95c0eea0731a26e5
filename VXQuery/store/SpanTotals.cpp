// The statement keeps TotalsByPath's reading of each run: a run counts when DATETIME gives its
// end; its times count when both read as the program's times (DATETIME gave them, from the year
// 1400 on); a path that is gone or holds a NUL reads as the empty path.
#include "SpanTotals.h"

#include "StoreSql.h"
#include "StoreTimeText.h"
#include "WindowFilter.h"

namespace {

const char Module[] = "VXQuery";

Time TimeRead(const char* text) {
    Time time;
    ReadStoreTime(text, time);
    return time;
}

}  // namespace

std::vector<PathTotal> TotalsOfSpan(const Store& store, const Time& start, const Time& end,
                                    const std::string& match) {
    const WindowBounds bounds = BoundsOfSpan(store, start, end);
    if (!bounds) {
        return {};
    }
    StoreConnection connection(store);
    StoreStatement rows(connection,
                        StoreSql::TotalsOfSpan + ConditionOf(WindowFilterOf(*bounds)) +
                            (match.empty() ? "" : StoreSql::PathHoldsBound) +
                            StoreSql::TotalsOfSpanEnd,
                        __LINE__, Module);
    rows.BindText(StoreSql::TotalsFromParameter, IsoText(start));
    rows.BindText(StoreSql::TotalsToParameter, IsoText(end));
    if (!match.empty()) {
        rows.BindText(StoreSql::SearchTextParameter, match);
    }
    std::vector<PathTotal> totals;
    while (rows.Step()) {
        PathTotal total;
        const char* path = rows.ColumnText(0);
        total.path = path != nullptr ? path : "";
        total.runs = rows.ColumnInteger(1).value_or(0);
        total.inside = boost::posix_time::seconds(rows.ColumnInteger(2).value_or(0));
        total.earliestStart = TimeRead(rows.ColumnText(3));
        total.latestEnd = TimeRead(rows.ColumnText(4));
        totals.push_back(std::move(total));
    }
    return totals;
}
