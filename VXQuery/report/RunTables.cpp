/*
 * Turns span runs and per-path totals into ReportTables with fixed column lists, each optional or
 * unreadable store value becoming a null cell. RunsTable keeps the caller's order and derives
 * seconds from end minus start. TotalsTable sorts its own copy of the totals before building rows.
 * Times become text through IsoText, so both tables show one time form.
 */
#include "RunTables.h"

#include "vxshared/TimeText.h"

#include <algorithm>

namespace {

// A special time value has no text form and becomes null.
ReportCell TimeCell(const Time& time) {
    if (time.is_special()) {
        return {};
    }
    return IsoText(time);
}

}  // namespace

ReportTable RunsTable(const std::vector<SpanRun>& runs) {
    ReportTable table{{"id", "start", "end", "seconds", "crc", "user", "path"}, {}};
    table.rows.reserve(runs.size());
    for (const SpanRun& run : runs) {
        ReportCell seconds;
        // Seconds need both ends readable: a run from 10:00:00 to 10:01:30 gives 90.
        if (!run.start.is_special() && !run.end.is_special()) {
            seconds = static_cast<std::int64_t>((run.end - run.start).total_seconds());
        }
        ReportCell crc;
        if (run.crc) {
            crc = static_cast<std::int64_t>(*run.crc);
        }
        ReportCell user;
        if (run.user) {
            user = *run.user;
        }
        table.rows.push_back(
            {run.id, TimeCell(run.start), TimeCell(run.end), seconds, crc, user, run.path});
    }
    return table;
}

ReportTable TotalsTable(std::vector<PathTotal> totals) {
    // The totals come by value, so sorting leaves the caller's vector alone. Two paths with the
    // same seconds inside come in path order, so the output order does not depend on the input
    // order.
    std::sort(totals.begin(), totals.end(), [](const PathTotal& a, const PathTotal& b) {
        if (a.inside != b.inside) {
            return a.inside > b.inside;
        }
        return a.path < b.path;
    });
    ReportTable table{{"path", "runs", "seconds", "first", "last"}, {}};
    for (const PathTotal& total : totals) {
        table.rows.push_back({total.path, total.runs,
                              static_cast<std::int64_t>(total.inside.total_seconds()),
                              TimeCell(total.earliestStart), TimeCell(total.latestEnd)});
    }
    return table;
}
