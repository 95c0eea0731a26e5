// The probe of one period: the range filter on Process, and no row read beyond the first. Through
// the index, the runs certainly inside the period's seconds answer at once, and the probe's own
// clause decides on the few rows the index leaves to the engine.
#include "PeriodProbe.h"

#include "IndexedAnswer.h"
#include "RunIndex.h"
#include "StoreSql.h"
#include "WindowFilter.h"
#include "vxshared/StoreConnection.h"

#include <utility>

bool PeriodHoldsRun(const Store& store, const Time& from, const Time& to) {
    const std::string sql = StoreSql::AnyRunIn + BuildRangeFilter(store, from, to) + ";";
    StoreConnection connection(store);
    StoreStatement probe(connection, sql, __LINE__, "Control");
    return probe.Step();
}

std::optional<std::vector<std::optional<bool>>> PeriodsHoldingRuns(
    const std::vector<Period>& periods, RunIndex& index, std::chrono::milliseconds wait) {
    return ThroughIndex(index, wait, [&](const RunSnapshot& snapshot) {
        const std::vector<std::optional<PeriodBounds>> bounds =
            ReadPeriodBounds(snapshot.connection, periods);
        std::vector<std::optional<bool>> holds(periods.size());
        for (std::size_t i = 0; i < periods.size(); ++i) {
            if (bounds[i]) {
                holds[i] =
                    snapshot.runs.HoldsRun(snapshot.connection, bounds[i]->start, bounds[i]->end,
                                           ConditionOf(RangeFilterOf(bounds[i]->days)));
            }
        }
        return std::optional<std::vector<std::optional<bool>>>(std::move(holds));
    });
}
