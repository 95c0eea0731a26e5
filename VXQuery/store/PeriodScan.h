// The drill-down's answer while the run index cannot give one: the rows that any of the periods
// may hold are read in one scan of Process, and each period is decided from them as the index
// decides it, instead of one probe a period, each a scan of its own.
#pragma once

#include "Period.h"

#include <optional>
#include <vector>

// Whether each period holds a run, exactly as its probe would answer, from one read transaction
// on a reading connection; nothing for a period whose bound the engine cannot read or that too
// many rows leave to the engine, and nothing for any when the read fails (a damaged page, a
// missing column, no store). Reports nothing: the probes of the periods left open report.
std::vector<std::optional<bool>> ScanPeriodsForRuns(const std::vector<Period>& periods);
