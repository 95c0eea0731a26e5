// The runs and totals a report shows, as tables in the report tool's columns: the tool prints
// them, and the viewer's export writes the same table of its window.
#pragma once

#include "ReportTable.h"
#include "VXQuery/store/SpanRuns.h"

#include <vector>

// id, start, end, seconds, crc, user, path: one row a run, in the given order. A time the store
// gave in no readable form, and the seconds that depend on it, are null; so are a CRC and a user
// the store does not have.
ReportTable RunsTable(const std::vector<SpanRun>& runs);

// path, runs, seconds, first, last: one row a path, by seconds inside the span (most first), then
// by path.
ReportTable TotalsTable(std::vector<PathTotal> totals);
