// How many runs each period of a drill-down holds and how long they ran within it, so that a list
// of periods can show how busy each one was.
#pragma once

#include "Period.h"
#include "vxshared/StoreConnection.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

class RunIndex;

struct PeriodCount {
    std::int64_t runs = 0;
    Duration inside{0, 0, 0};  // the runs' time between the period's bounds
};

// For each period, the runs its probe finds (ended runs created in it, ended in it, or spanning
// it) and their time within it, in whole seconds as DATETIME gives the times; a run whose times
// cannot be read counts as a run and adds no time. A period whose bound the engine cannot read
// holds none. One statement for all periods, reported as Control when it fails.
std::vector<PeriodCount> CountRunsOfPeriods(const Store& store, const std::vector<Period>& periods);

// The same on the index's store: counted in memory where the index can, and by the engine on
// the rows it leaves to it, in one short read, when it answers within wait; nothing else, so that
// the interface thread can ask without ever running a long statement.
std::optional<std::vector<PeriodCount>> IndexedCountRunsOfPeriods(
    const std::vector<Period>& periods, RunIndex& index, std::chrono::milliseconds wait);

// The index's answer when it gives one within wait; the literal statement's when the index cannot
// hold the store, as the drill-down's probes then read it; nothing when the index could answer
// but did not within wait, for it reads the store in short steps and a literal scan would hold
// the store far longer.
std::optional<std::vector<PeriodCount>> CountRunsOfPeriods(const std::vector<Period>& periods,
                                                           RunIndex& index,
                                                           std::chrono::milliseconds wait);
