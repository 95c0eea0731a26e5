// The counts of all periods by one compound statement, one part a period; the engine clips each
// run to its period. Through the index, the runs it judges alone are counted in memory with the
// seconds DATETIME shows for them, and the statement counts only the rows it leaves to the engine,
// so the times are the engine's own either way.
#include "PeriodCounts.h"

#include "IndexedAnswer.h"
#include "RunIndex.h"
#include "StoreSql.h"
#include "StoreTimeText.h"
#include "WindowFilter.h"

#include <sqlite3.h>

#include <string>
#include <utility>

namespace {

const char Module[] = "Control";

// The part of period i, restricted to rows when they are given; nothing when no row can count.
std::string CountOfPeriod(std::size_t i, const Period& period, const PeriodBounds& bounds,
                          const std::string& rows) {
    return StoreSql::PeriodCountStart + std::to_string(i) + StoreSql::PeriodCountEndBefore +
           IsoText(period.to) + StoreSql::PeriodCountStartAfter + IsoText(period.from) +
           StoreSql::PeriodCountFrom + (rows.empty() ? "" : rows + " AND ") +
           ConditionOf(RangeFilterOf(bounds.days));
}

// Periods without bounds, or without rows to read when the index names them, hold no run.
// Nothing when the statement cannot be prepared.
std::optional<std::vector<PeriodCount>> Count(
    sqlite3* connection, const std::vector<Period>& periods,
    const std::vector<std::optional<PeriodBounds>>& bounds, const std::vector<std::string>* rows,
    StoreStatement::Reporting reporting) {
    std::vector<PeriodCount> counts(periods.size());
    std::string sql;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        if (bounds[i] && (rows == nullptr || !(*rows)[i].empty())) {
            sql += (sql.empty() ? "" : StoreSql::PeriodCountUnion) +
                   CountOfPeriod(i, periods[i], *bounds[i], rows ? (*rows)[i] : "");
        }
    }
    if (sql.empty()) {
        return counts;
    }
    StoreStatement parts(connection, sql + StoreSql::PeriodCountsEnd, __LINE__, Module, reporting);
    if (!parts.Prepared()) {
        return std::nullopt;
    }
    while (parts.Step()) {
        const std::optional<std::int64_t> period = parts.ColumnInteger(0);
        if (period && *period >= 0 && static_cast<std::size_t>(*period) < counts.size()) {
            PeriodCount& count = counts[static_cast<std::size_t>(*period)];
            count.runs = parts.ColumnInteger(1).value_or(0);
            count.inside = DurationOfSeconds(parts.ColumnInteger(2).value_or(0));
        }
    }
    if (parts.StepFailed() && reporting == StoreStatement::Reporting::ColumnsOnly) {
        parts.ReportStepFailure();
    }
    return counts;
}

// What the index counts of each period by itself, and the statement over the rows it leaves to the
// engine, added to it; nothing when a period has too many of those, or the statement cannot be
// prepared. The counting is done in memory, so the read transaction lasts no longer than for a
// window load.
std::optional<std::vector<PeriodCount>> CountFrom(const RunSnapshot& snapshot,
                                                  const std::vector<Period>& periods) {
    const std::vector<std::optional<PeriodBounds>> bounds =
        ReadPeriodBounds(snapshot.connection, periods);
    std::vector<IndexedRuns::PeriodTally> tallies(periods.size());
    std::vector<std::string> rows(periods.size());
    for (std::size_t i = 0; i < periods.size(); ++i) {
        if (!bounds[i]) {
            continue;
        }
        std::optional<IndexedRuns::PeriodTally> tally = snapshot.runs.TallyOfPeriod(
            bounds[i]->start, bounds[i]->end, bounds[i]->from, bounds[i]->to);
        if (!tally) {
            return std::nullopt;
        }
        rows[i] = tally->engineRows.empty() ? "" : snapshot.runs.RowIdList(tally->engineRows);
        tallies[i] = std::move(*tally);
    }
    std::optional<std::vector<PeriodCount>> counts =
        Count(snapshot.connection, periods, bounds, &rows, StoreStatement::Reporting::ColumnsOnly);
    for (std::size_t i = 0; counts && i < counts->size(); ++i) {
        (*counts)[i].runs += tallies[i].runs;
        (*counts)[i].inside += DurationOfSeconds(tallies[i].seconds);
    }
    return counts;
}

auto CountThrough(const std::vector<Period>& periods) {
    return [&periods](const RunSnapshot& snapshot) { return CountFrom(snapshot, periods); };
}

}  // namespace

std::vector<PeriodCount> CountRunsOfPeriods(const Store& store,
                                            const std::vector<Period>& periods) {
    StoreConnection connection(store);
    return Count(connection.Handle(), periods, ReadPeriodBounds(connection.Handle(), periods),
                 nullptr, StoreStatement::Reporting::Everything)
        .value_or(std::vector<PeriodCount>(periods.size()));
}

std::optional<std::vector<PeriodCount>> IndexedCountRunsOfPeriods(
    const std::vector<Period>& periods, RunIndex& index, std::chrono::milliseconds wait) {
    return ThroughIndex(index, wait, CountThrough(periods));
}

// An index still reading the store leaves the figures to a later call rather than to a scan.
std::optional<std::vector<PeriodCount>> CountRunsOfPeriods(const std::vector<Period>& periods,
                                                           RunIndex& index,
                                                           std::chrono::milliseconds wait) {
    return ThroughIndexElse(index, wait, CountThrough(periods),
                            [&](const Store& store) -> std::optional<std::vector<PeriodCount>> {
                                if (index.IsUsable()) {
                                    return std::nullopt;
                                }
                                return CountRunsOfPeriods(store, periods);
                            });
}
