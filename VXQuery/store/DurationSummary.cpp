// The total run time of one executable over the whole store, summed from the ended runs that
// carry its CRC.
#include "DurationSummary.h"

#include "StoreSql.h"
#include "StoreTimeText.h"
#include "vxshared/LimitedTrace.h"
#include "vxshared/StoreConnection.h"

namespace {

const char Module[] = "dursum";

// The summed length of the ended runs of crc; a row whose times cannot be read is reported and
// left out, so one damaged row does not hide the rest. A store of many such rows leaves the first
// few reports and their count.
Duration SumOfRuns(std::uint32_t crc) {
    const std::string sql = StoreSql::EndedRunsOfCrc + std::to_string(crc) + ";";
    StoreConnection store;
    StoreStatement rows(store, sql, __LINE__, Module);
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

std::string DurationSummary(std::uint32_t crc) {
    Duration total = SumOfRuns(crc);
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
