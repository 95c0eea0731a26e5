// Both period filters: one julian-day query for the bounds, then the clause from fixed pieces and
// the engine's own texts, which are pasted exactly as the engine renders them.
#include "WindowFilter.h"

#include "StoreSql.h"
#include "vxshared/StoreConnection.h"
#include "vxshared/TraceLog.h"

namespace {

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

std::string WindowFilterOf(const JulianDays& days) {
    return Clause(days, StoreSql::WindowFilterGroupTwo);
}

std::string RangeFilterOf(const JulianDays& days) {
    return Clause(days, StoreSql::RangeFilterGroupTwo);
}

// The two texts are cut out where the clause's first group puts them, and the clause built from
// them must then be the filter itself, so nothing else is ever read as a window filter.
bool ReadWindowFilterBounds(const std::string& filter, JulianDays& days) {
    const std::string start = StoreSql::FilterStart;
    const std::string beforeEnd = StoreSql::FilterCreatedBefore;
    const std::string afterEnd = StoreSql::WindowFilterGroupTwo;
    if (filter.compare(0, start.size(), start) != 0) {
        return false;
    }
    const std::size_t startEnds = filter.find(beforeEnd, start.size());
    const std::size_t endEnds = filter.find(afterEnd, startEnds);
    if (startEnds == std::string::npos || endEnds == std::string::npos) {
        return false;
    }
    JulianDays read;
    read.start = filter.substr(start.size(), startEnds - start.size());
    read.end = filter.substr(startEnds + beforeEnd.size(), endEnds - startEnds - beforeEnd.size());
    if (WindowFilterOf(read) != filter) {
        return false;
    }
    days = read;
    return true;
}

std::string BuildWindowFilter(TimeWindow& window, const Time& start, int frameWidth) {
    const Time end = SetWindowStart(window, start, frameWidth);
    return BuildFilter(start, end, StoreSql::WindowFilterGroupTwo, "VXQuery");
}

std::string BuildRangeFilter(const Time& from, const Time& to) {
    return BuildFilter(from, to, StoreSql::RangeFilterGroupTwo, "Control");
}
