// Both period filters: one julian-day query for the bounds, then the clause from fixed pieces and
// the engine's own texts, which are pasted exactly as the engine renders them when a statement
// runs.
#include "WindowFilter.h"

#include "StoreSql.h"
#include "vxshared/StoreConnection.h"
#include "vxshared/TraceLog.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <sqlite3.h>

namespace {

// The engine's texts for the julian days of both bounds. False, reported, when it gives no row
// or no value for either; the values are then left unread.
bool ReadJulianDays(const Store& store, const Time& start, const Time& end, const char* module,
                    JulianDays& days) {
    const std::string sql = StoreSql::JulianDaysStart + IsoText(start) +
                            StoreSql::JulianDaysMiddle + IsoText(end) + StoreSql::JulianDaysEnd;
    StoreConnection connection(store);
    StoreStatement query(connection, sql, __LINE__, module);
    if (!query.Step() || query.ColumnText(0) == nullptr || query.ColumnText(1) == nullptr) {
        WriteTrace("Error constructing query", __LINE__, module);
        return false;
    }
    days.start = query.ColumnText(0);
    days.end = query.ColumnText(1);
    return true;
}

// The ISO text of a bound, or nothing where IsoText would report a failure.
std::optional<std::string> QuietIsoText(const Time& time) {
    try {
        std::string text = boost::posix_time::to_iso_extended_string(time);
        if (text.size() >= 11) {
            text[10] = ' ';
        }
        return text;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The engine's julian days of each period's bounds, as texts and exactly, where it can read both.
struct PeriodDays {
    JulianDays texts;
    double from = 0;
    double to = 0;
};

std::vector<std::optional<PeriodDays>> ReadPeriodDays(sqlite3* connection,
                                                      const std::vector<Period>& periods) {
    std::vector<std::optional<PeriodDays>> read(periods.size());
    std::vector<bool> written;
    std::string sql = "SELECT 0";
    for (const Period& period : periods) {
        for (const Time& bound : {period.from, period.to}) {
            const std::optional<std::string> iso = QuietIsoText(bound);
            written.push_back(iso.has_value());
            sql += ",JULIANDAY('" + iso.value_or("") + "')";
        }
    }
    StoreStatement days(connection, sql + ";");
    if (!days.Step()) {
        return read;
    }
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const int column = static_cast<int>(2 * i + 1);
        // The values before the texts: reading a text may turn the engine's value into it.
        const double from = sqlite3_column_double(days.Handle(), column);
        const double to = sqlite3_column_double(days.Handle(), column + 1);
        const char* start = days.ColumnText(column);
        const char* end = days.ColumnText(column + 1);
        if (written[2 * i] && written[2 * i + 1] && start && end) {
            read[i] = PeriodDays{JulianDays{start, end}, from, to};
        }
    }
    return read;
}

std::string Clause(const JulianDays& days, const char* groupTwo) {
    const std::string& s = days.start;
    const std::string& e = days.end;
    return StoreSql::FilterStart + s + StoreSql::FilterCreatedBefore + e + groupTwo + e +
           StoreSql::FilterEndedAfter + s + StoreSql::FilterGroupThree + s +
           StoreSql::FilterEndedAfter + e + StoreSql::FilterEnd;
}

std::optional<JulianDays> BoundsOf(const Store& store, const Time& start, const Time& end,
                                   const char* module) {
    JulianDays days;
    if (!ReadJulianDays(store, start, end, module, days)) {
        return std::nullopt;
    }
    return days;
}

}  // namespace

bool operator==(const JulianDays& a, const JulianDays& b) {
    return a.start == b.start && a.end == b.end;
}

std::string WindowFilterOf(const JulianDays& days) {
    return Clause(days, StoreSql::WindowFilterGroupTwo);
}

std::string RangeFilterOf(const JulianDays& days) {
    return Clause(days, StoreSql::RangeFilterGroupTwo);
}

WindowBounds BuildWindowFilter(const Store& store, TimeWindow& window, const Time& start,
                               int frameWidth) {
    const Time end = SetWindowStart(window, start, frameWidth);
    return BoundsOfSpan(store, start, end);
}

WindowBounds BoundsOfSpan(const Store& store, const Time& start, const Time& end) {
    return BoundsOf(store, start, end, "VXQuery");
}

std::string WindowClauseOf(const WindowBounds& bounds) {
    return bounds ? WindowFilterOf(*bounds) : StoreSql::NoRunsFilter;
}

std::string BuildRangeFilter(const Store& store, const Time& from, const Time& to) {
    const std::optional<JulianDays> days = BoundsOf(store, from, to, "Control");
    return days ? RangeFilterOf(*days) : StoreSql::NoRunsFilter;
}

std::string ConditionOf(const std::string& filter) {
    static const char Where[] = " WHERE ";
    return "(" + filter.substr(sizeof Where - 1) + ")";
}

// The texts read back by the engine's own parser are the values its comparisons use.
std::vector<std::optional<PeriodBounds>> ReadPeriodBounds(sqlite3* connection,
                                                          const std::vector<Period>& periods) {
    const std::vector<std::optional<PeriodDays>> days = ReadPeriodDays(connection, periods);
    std::vector<std::optional<PeriodBounds>> bounds(periods.size());
    std::string sql = "SELECT 0";
    for (const std::optional<PeriodDays>& period : days) {
        sql +=
            "," + (period ? period->texts.start : "0") + "," + (period ? period->texts.end : "0");
    }
    StoreStatement values(connection, sql + ";");
    if (!values.Step()) {
        return bounds;
    }
    for (std::size_t i = 0; i < periods.size(); ++i) {
        if (days[i]) {
            const int column = static_cast<int>(2 * i + 1);
            bounds[i] = PeriodBounds{days[i]->texts, sqlite3_column_double(values.Handle(), column),
                                     sqlite3_column_double(values.Handle(), column + 1),
                                     days[i]->from, days[i]->to};
        }
    }
    return bounds;
}
