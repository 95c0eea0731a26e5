// Both period filters: one julian-day query for the bounds, then the clause from fixed pieces and
// the engine's own texts, which are pasted exactly as the engine renders them.
#include "WindowFilter.h"

#include "StoreSql.h"
#include "vxshared/StoreConnection.h"
#include "vxshared/TraceLog.h"

namespace {

struct JulianDays {
    std::string start;
    std::string end;
};

// The engine's texts for the julian days of both bounds. False, reported, when it gives no row
// or no value for either; the values are then left unread.
bool ReadJulianDays(const Time& start, const Time& end, const char* module, JulianDays& days) {
    const std::string sql = StoreSql::JulianDaysStart + IsoText(start) +
                            StoreSql::JulianDaysMiddle + IsoText(end) + StoreSql::JulianDaysEnd;
    StoreConnection store;
    StoreStatement query(store, sql, __LINE__, module);
    if (!query.Step() || query.ColumnText(0) == nullptr || query.ColumnText(1) == nullptr) {
        WriteTrace("Error constructing query", __LINE__, module);
        return false;
    }
    days.start = query.ColumnText(0);
    days.end = query.ColumnText(1);
    return true;
}

std::string Clause(const JulianDays& days, const char* groupTwo) {
    const std::string& s = days.start;
    const std::string& e = days.end;
    return StoreSql::FilterStart + s + StoreSql::FilterCreatedBefore + e + groupTwo + e +
           StoreSql::FilterEndedAfter + s + StoreSql::FilterGroupThree + s +
           StoreSql::FilterEndedAfter + e + StoreSql::FilterEnd;
}

std::string BuildFilter(const Time& start, const Time& end, const char* groupTwo,
                        const char* module) {
    JulianDays days;
    if (!ReadJulianDays(start, end, module, days)) {
        return StoreSql::NoRunsFilter;
    }
    return Clause(days, groupTwo);
}

}  // namespace

std::string BuildWindowFilter(TimeWindow& window, const Time& start, int frameWidth) {
    const Time end = SetWindowStart(window, start, frameWidth);
    return BuildFilter(start, end, StoreSql::WindowFilterGroupTwo, "VXQuery");
}

std::string BuildRangeFilter(const Time& from, const Time& to) {
    return BuildFilter(from, to, StoreSql::RangeFilterGroupTwo, "Control");
}
