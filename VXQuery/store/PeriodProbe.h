// Whether a period holds a run: the drill-down of the Query command lists only the months, days
// and hours for which this answers yes.
#pragma once

#include "vxshared/StoreConnection.h"
#include "vxshared/TimeText.h"

// True when some run with an end was created in [from, to), ended in it or spans it. One step on
// a connection of its own; a failure is reported as Control and the period counts as empty.
bool PeriodHoldsRun(const Store& store, const Time& from, const Time& to);
