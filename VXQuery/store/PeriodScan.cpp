// One scan for all periods: the cover filter of the outermost bounds selects every row that any
// period's range filter selects, so the periods are decided from those rows alone.
#include "PeriodScan.h"

#include "RunSnapshot.h"
#include "WindowFilter.h"
#include "vxshared/StoreConnection.h"

#include <sqlite3.h>

namespace {

// The lowest and the highest of all bounds, with their texts; nothing when no period has both.
std::optional<JulianDays> OutermostBounds(const std::vector<std::optional<PeriodBounds>>& bounds) {
    std::optional<JulianDays> outermost;
    double lowest = 0;
    double highest = 0;
    for (const std::optional<PeriodBounds>& period : bounds) {
        if (!period) {
            continue;
        }
        const std::pair<double, const std::string*> ends[] = {{period->start, &period->days.start},
                                                              {period->end, &period->days.end}};
        for (const auto& [value, text] : ends) {
            if (!outermost) {
                outermost = JulianDays{*text, *text};
                lowest = highest = value;
            } else if (value < lowest) {
                outermost->start = *text;
                lowest = value;
            } else if (value > highest) {
                outermost->end = *text;
                highest = value;
            }
        }
    }
    return outermost;
}

void Decide(sqlite3* connection, const std::vector<Period>& periods,
            std::vector<std::optional<bool>>& holds) {
    const std::vector<std::optional<PeriodBounds>> bounds = ReadPeriodBounds(connection, periods);
    const std::optional<JulianDays> outermost = OutermostBounds(bounds);
    RunSnapshot rows;
    if (!outermost || !rows.Read(connection, CoverFilterOf(*outermost))) {
        return;
    }
    for (std::size_t i = 0; i < periods.size(); ++i) {
        if (bounds[i]) {
            holds[i] = rows.HoldsRun(connection, bounds[i]->start, bounds[i]->end,
                                     ConditionOf(RangeFilterOf(bounds[i]->days)));
        }
    }
}

}  // namespace

std::vector<std::optional<bool>> ScanPeriodsForRuns(const std::vector<Period>& periods) {
    std::vector<std::optional<bool>> holds(periods.size());
    const ReadingConnection store;
    if (store.Handle() == nullptr ||
        sqlite3_exec(store.Handle(), "BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return holds;
    }
    Decide(store.Handle(), periods, holds);
    sqlite3_exec(store.Handle(), "COMMIT;", nullptr, nullptr, nullptr);
    return holds;
}
