// One scan for all periods: the cover filter of the outermost bounds selects every row that any
// period's range filter selects, so the periods are decided from those rows alone.
#include "PeriodScan.h"

#include "RunSnapshot.h"
#include "WindowFilter.h"
#include "vxshared/StoreConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace {

// The lowest and the highest of all bounds, as their texts; nothing when no period has both.
std::optional<JulianDays> OutermostBounds(const std::vector<std::optional<PeriodBounds>>& bounds) {
    std::vector<std::pair<double, std::string>> ends;
    for (const std::optional<PeriodBounds>& period : bounds) {
        if (period) {
            ends.emplace_back(period->start, period->days.start);
            ends.emplace_back(period->end, period->days.end);
        }
    }
    if (ends.empty()) {
        return std::nullopt;
    }
    const auto [lowest, highest] = std::minmax_element(
        ends.begin(), ends.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return JulianDays{lowest->second, highest->second};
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
    StoreConnection store(OpenStoreForReading());
    if (store.Handle() == nullptr || store.Execute("BEGIN;") != SQLITE_OK) {
        return holds;
    }
    Decide(store.Handle(), periods, holds);
    store.Execute("COMMIT;");
    return holds;
}
