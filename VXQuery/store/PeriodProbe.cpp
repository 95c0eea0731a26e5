// The probe of one period: the range filter on Process, and no row read beyond the first.
#include "PeriodProbe.h"

#include "StoreSql.h"
#include "WindowFilter.h"
#include "vxshared/StoreConnection.h"

bool PeriodHoldsRun(const Store& store, const Time& from, const Time& to) {
    const std::string sql = StoreSql::AnyRunIn + BuildRangeFilter(store, from, to) + ";";
    StoreConnection connection(store);
    StoreStatement probe(connection, sql, __LINE__, "Control");
    return probe.Step();
}
