// The statement keeps TotalsByPath's reading of each run (see StoreSql::TotalsOfSpan); its groups
// are the store's path values, which are merged here by the text the program reads of them: a
// path that is gone or holds a NUL reads as the empty path, a number as its digits.
#include "SpanTotals.h"

#include "PathCondition.h"
#include "StoreSql.h"
#include "StoreTimeText.h"
#include "WindowFilter.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/lexical_cast.hpp>

#include <functional>
#include <map>

namespace {

const char Module[] = "VXQuery";

Time TimeRead(const char* text) {
    Time time;
    ReadStoreTime(text, time);
    return time;
}

// The time's seconds since 1970, as unixepoch() counts them.
std::string UnixSeconds(const Time& time) {
    const Time epoch(boost::gregorian::date(1970, 1, 1));
    return boost::lexical_cast<std::string>((time - epoch).total_seconds());
}

// Keeps time in kept when it comes first by before; a time not read changes nothing.
template <typename Order>
void Keep(const Time& time, Time& kept, Order before) {
    if (!time.is_special() && (kept.is_special() || before(time, kept))) {
        kept = time;
    }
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
                        StoreSql::TotalsOfSpan + UnixSeconds(end) + StoreSql::TotalsOfSpanFrom +
                            UnixSeconds(start) + StoreSql::TotalsOfSpanRows +
                            ConditionOf(WindowFilterOf(*bounds)) +
                            (match.empty() ? "" : PathHoldsCondition(connection.Handle())) +
                            StoreSql::TotalsOfSpanEnd,
                        __LINE__, Module);
    if (!match.empty()) {
        rows.BindText(StoreSql::SearchTextParameter, match);
    }
    std::map<std::string, PathTotal> byPath;
    while (rows.Step()) {
        const char* path = rows.ColumnText(0);
        PathTotal& total = byPath[path != nullptr ? path : ""];
        total.runs += rows.ColumnInteger(1).value_or(0);
        total.inside += DurationOfSeconds(rows.ColumnInteger(2).value_or(0));
        Keep(TimeRead(rows.ColumnText(3)), total.earliestStart, std::less<Time>());
        Keep(TimeRead(rows.ColumnText(4)), total.latestEnd, std::greater<Time>());
    }
    std::vector<PathTotal> totals;
    for (auto& [path, total] : byPath) {
        total.path = path;
        totals.push_back(std::move(total));
    }
    return totals;
}
