// The total run time of one executable over the whole store, summed from the ended runs that
// carry its CRC.
#include "DurationSummary.h"

#include "RunIndex.h"
#include "StoreSql.h"
#include "StoreTimeText.h"
#include "vxshared/LimitedTrace.h"
#include "vxshared/StoreConnection.h"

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

// The summed length of the ended runs of crc; a row whose times cannot be read is reported and
// left out, so one damaged row does not hide the rest. A store of many such rows leaves the first
// few reports and their count.
Duration SumOfRuns(StoreStatement& rows) {
    Duration total(0, 0, 0);
    LimitedTrace reports(__LINE__, Module);
    while (rows.Step()) {
        Time creation;
        Time destruction;
        if (!ReadStoreTime(rows.ColumnText(1), creation) ||
            !ReadStoreTime(rows.ColumnText(0), destruction)) {
            reports.Write("time_from_string failed", __LINE__, Module);
            continue;
        }
        total += destruction - creation;
    }
    return total;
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
    std::optional<Duration> total;
    const auto read = [&](sqlite3* connection, std::int64_t seconds, const std::string& rows) {
        Duration sum = DurationOfSeconds(seconds);
        if (!rows.empty()) {
            StoreStatement engine = EndedRunsOfCrc(connection, rows + " AND ", crc,
                                                   StoreStatement::Reporting::ColumnsOnly);
            if (!engine.Prepared()) {
                return false;
            }
            sum += SumOfRuns(engine);
            if (engine.StepFailed()) {
                engine.ReportStepFailure();
            }
        }
        total = sum;
        return true;
    };
    return index.ReadTotalOfCrc(crc, read, wait) ? total : std::nullopt;
}

Duration TotalRunTime(std::uint32_t crc, RunIndex& index, std::chrono::milliseconds wait) {
    const std::optional<Duration> total = IndexedTotalRunTime(crc, index, wait);
    return total ? *total : TotalRunTime(index.IndexedStore(), crc);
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
