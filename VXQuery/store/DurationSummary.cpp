// The total run time of one executable over the whole store, summed from the ended runs that
// carry its CRC.
#include "DurationSummary.h"

#include "IndexedAnswer.h"
#include "RunIndex.h"
#include "StoreSql.h"
#include "StoreTimeText.h"
#include "vxshared/LimitedTrace.h"
#include "vxshared/StoreConnection.h"

#include <cstdint>
#include <optional>

namespace {

const char Module[] = "dursum";

// The statement of either way of summing, prepared at one place, so that its reports read alike.
StoreStatement EndedRunsOfCrc(sqlite3* connection, const std::string& where, std::uint32_t crc,
                              StoreStatement::Reporting reporting) {
    return StoreStatement(
        connection,
        StoreSql::EndedRunsWhere + where + StoreSql::EndedAndOfCrc + std::to_string(crc) + ";",
        __LINE__, Module, reporting);
}

// What the rows add up to: the runs whose times are in DATETIME's own form in whole seconds, kept
// as the durations' ticks (wrapping as their sum does), and the others as durations; whole numbers
// add up alike in any order, so the total is the one the durations row by row would give.
struct RunTimes {
    std::uint64_t ticks = 0;
    Duration others{0, 0, 0};

    Duration Total() const {
        return others + Duration(0, 0, 0, static_cast<Duration::fractional_seconds_type>(ticks));
    }
};

// Adds the run on the current row; false when a time of it cannot be read. Its creation is read
// first, and its end only when the creation could be read.
bool AddRun(const StoreStatement& rows, RunTimes& times) {
    const char* creationText = rows.ColumnText(1);
    const std::optional<std::int64_t> creationSecond = CanonicalSecond(creationText);
    Time creation;
    if (!creationSecond && !ReadStoreTime(creationText, creation)) {
        return false;
    }
    const char* destructionText = rows.ColumnText(0);
    const std::optional<std::int64_t> destructionSecond = CanonicalSecond(destructionText);
    if (creationSecond && destructionSecond) {
        times.ticks += static_cast<std::uint64_t>(*destructionSecond - *creationSecond) *
                       static_cast<std::uint64_t>(Duration::ticks_per_second());
        return true;
    }
    Time destruction;
    if (!ReadStoreTime(destructionText, destruction)) {
        return false;
    }
    if (creationSecond) {
        ReadStoreTime(creationText, creation);
    }
    times.others += destruction - creation;
    return true;
}

// The summed length of the ended runs of crc; a row whose times cannot be read is reported and
// left out, so one damaged row does not hide the rest. A store of many such rows leaves the first
// few reports and their count.
Duration SumOfRuns(StoreStatement& rows) {
    RunTimes times;
    LimitedTrace reports(__LINE__, Module);
    while (rows.Step()) {
        if (!AddRun(rows, times)) {
            reports.Write("time_from_string failed", __LINE__, Module);
        }
    }
    return times.Total();
}

// The seconds the index holds for crc, and the engine's sum over the rows it leaves to it, whose
// reports are the literal sum's; nothing when the index does not hold the totals.
std::optional<Duration> TotalFrom(const RunSnapshot& snapshot, std::uint32_t crc) {
    const std::optional<IndexedRuns::CrcTotal> total = snapshot.runs.TotalOfCrc(crc);
    if (!total) {
        return std::nullopt;
    }
    if (total->engineRows.empty()) {
        return DurationOfSeconds(total->seconds);
    }
    StoreStatement rows =
        EndedRunsOfCrc(snapshot.connection, snapshot.runs.RowIdList(total->engineRows) + " AND ",
                       crc, StoreStatement::Reporting::ColumnsOnly);
    const std::optional<Duration> engine = ReadIndexedRows(rows, SumOfRuns);
    return engine ? std::optional<Duration>(DurationOfSeconds(total->seconds) + *engine)
                  : std::nullopt;
}

auto TotalThrough(std::uint32_t crc) {
    return [crc](const RunSnapshot& snapshot) { return TotalFrom(snapshot, crc); };
}

}  // namespace

Duration TotalRunTime(const Store& store, std::uint32_t crc) {
    StoreConnection connection(store);
    StoreStatement rows =
        EndedRunsOfCrc(connection.Handle(), "", crc, StoreStatement::Reporting::Everything);
    return SumOfRuns(rows);
}

std::optional<Duration> IndexedTotalRunTime(std::uint32_t crc, RunIndex& index,
                                            std::chrono::milliseconds wait) {
    return ThroughIndex(index, wait, TotalThrough(crc));
}

Duration TotalRunTime(std::uint32_t crc, RunIndex& index, std::chrono::milliseconds wait) {
    return ThroughIndexElse(index, wait, TotalThrough(crc),
                            [crc](const Store& store) { return TotalRunTime(store, crc); });
}

std::string DurationSummaryText(Duration total) {
    const std::int64_t hours = total.total_microseconds() / 3600000000LL;
    std::int64_t days = 0;
    // Only beyond 24 whole hours: a total of 24:59:59 is still shown in hours alone.
    if (hours > 24) {
        days = hours / 24;
        total -= boost::posix_time::hours(static_cast<long>(days * 24));
    }
    const std::string dayText = days > 0 ? std::to_string(days) + " days " : std::string();
    return dayText + DurationText(total);
}

std::string DurationSummary(const Store& store, std::uint32_t crc) {
    return DurationSummaryText(TotalRunTime(store, crc));
}

std::optional<std::string> IndexedDurationSummary(std::uint32_t crc, RunIndex& index,
                                                  std::chrono::milliseconds wait) {
    const std::optional<Duration> total = IndexedTotalRunTime(crc, index, wait);
    return total ? std::optional<std::string>(DurationSummaryText(*total)) : std::nullopt;
}

std::string DurationSummary(std::uint32_t crc, RunIndex& index, std::chrono::milliseconds wait) {
    return DurationSummaryText(TotalRunTime(crc, index, wait));
}
