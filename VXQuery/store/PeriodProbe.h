// Whether a period holds a run: the drill-down of the Query command lists only the months, days
// and hours for which this answers yes.
#pragma once

#include "Period.h"
#include "vxshared/StoreConnection.h"
#include "vxshared/TimeText.h"

#include <chrono>
#include <optional>
#include <vector>

class RunIndex;

// True when some run with an end was created in [from, to), ended in it or spans it. One step on
// a connection of its own; a failure is reported as Control and the period counts as empty.
bool PeriodHoldsRun(const Store& store, const Time& from, const Time& to);

// Whether each period holds an ended run, exactly as its probe would answer, from the index's
// store when it answers within wait: nothing for a period the index cannot tell, which is the
// probe's to answer; nothing at all when the index gives no answer. Reports nothing.
std::optional<std::vector<std::optional<bool>>> PeriodsHoldingRuns(
    const std::vector<Period>& periods, RunIndex& index, std::chrono::milliseconds wait);
