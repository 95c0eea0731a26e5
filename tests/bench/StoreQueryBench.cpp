// The store queries that must keep pace with the engine, on the large generated store: loading
// and packing a 21-minute window in the middle, probing an hour without runs (a full scan), and
// the duration summary of the most frequent executable. Each case is run by us and, as the same
// SQL, by the sqlite3 shell; the counters give both medians and their ratio (ours / shell). The
// commands' cases (CommandBench) run on the same window.
//
//   vx_bench STORE_FOLDER [benchmark options]     (STORE_FOLDER holds vx.db)
#include "AllocationCount.h"
#include "BenchCompare.h"
#include "CommandBench.h"
#include "ReportBench.h"
#include "VXQuery/store/DurationSummary.h"
#include "VXQuery/store/PeriodProbe.h"
#include "VXQuery/store/RunSearch.h"
#include "VXQuery/store/ProcessWindow.h"
#include "VXQuery/timeline/WindowLoad.h"
#include "VXQuery/store/StoreSql.h"
#include "VXQuery/store/WindowFilter.h"
#include "vxshared/Identity.h"
#include "vxshared/StoreConnection.h"

#include <benchmark/benchmark.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdio>
#include <functional>
#include <stdexcept>

namespace {

using boost::posix_time::hours;
using boost::posix_time::minutes;

constexpr int WindowWidth = 21 * 60;  // the frame width of a 21-minute window

struct Cases {
    Store store;
    Time windowStart;           // a whole minute in the middle of the store
    WindowBounds windowFilter;  // 21 minutes from there
    Time emptyHour;             // the day before the first run, at noon
    std::uint32_t topCrc = 0;   // the CRC with the most runs
    double topCrcRuns = 0;
};

std::string FirstText(const Store& store, const std::string& sql) {
    StoreConnection connection(store);
    StoreStatement query(connection, sql, __LINE__, "bench");
    if (!query.Step() || query.ColumnText(0) == nullptr) {
        throw std::runtime_error("no answer to " + sql);
    }
    return query.ColumnText(0);
}

Cases ReadCases(const std::string& folder) {
    SetProgramDirectoryForTesting(folder + "/");
    Cases cases;
    cases.store = Store{StorePath()};
    const Time middle = boost::posix_time::time_from_string(FirstText(
        cases.store,
        "SELECT DATETIME(CreationTime) FROM Process WHERE ID=(SELECT MAX(ID)/2 FROM Process);"));
    cases.windowStart = Time(middle.date(), hours(middle.time_of_day().hours()) +
                                                minutes(middle.time_of_day().minutes()));
    TimeWindow window;
    cases.windowFilter = BuildWindowFilter(cases.store, window, cases.windowStart, WindowWidth);
    cases.emptyHour =
        Time(boost::gregorian::from_string(
                 FirstText(cases.store, "SELECT DATE(MIN(CreationTime), '-1 day') FROM Process;")),
             hours(12));
    cases.topCrc = static_cast<std::uint32_t>(std::stoul(FirstText(
        cases.store, "SELECT CRC FROM Process GROUP BY CRC ORDER BY COUNT(*) DESC LIMIT 1;")));
    cases.topCrcRuns = std::stod(
        FirstText(cases.store, "SELECT COUNT(*) FROM Process WHERE Destruction NOTNULL AND CRC=" +
                                   std::to_string(cases.topCrc) + ";"));
    return cases;
}

// Heap allocations of one more run of the operation.
double AllocationsOf(const std::function<void()>& operation) {
    const std::uint64_t before = AllocationCount();
    operation();
    return static_cast<double>(AllocationCount() - before);
}

void Register(const Cases& cases) {
    const Time from = cases.emptyHour;
    const Time to = from + hours(1);
    const std::vector<std::string> windowSql = {
        StoreSql::WindowRuns + WindowClauseOf(cases.windowFilter) + StoreSql::WindowRunsEnd};
    const std::vector<std::string> probeSql = {
        StoreSql::JulianDaysStart + IsoText(from) + StoreSql::JulianDaysMiddle + IsoText(to) +
            StoreSql::JulianDaysEnd,
        StoreSql::AnyRunIn + BuildRangeFilter(cases.store, from, to) + ";"};
    const std::vector<std::string> summarySql = {std::string(StoreSql::EndedRunsWhere) +
                                                 StoreSql::EndedAndOfCrc +
                                                 std::to_string(cases.topCrc) + ";"};
    const std::string store = cases.store.path;

    benchmark::RegisterBenchmark("LoadWindowAndAssignLines", [=](benchmark::State& state) {
        ProcessWindow window;
        const auto load = [&] {
            window = ProcessWindow();
            window.filter = cases.windowFilter;
            LoadWindow(cases.store, window);
        };
        Compare(state, store, windowSql, load);
        state.counters["allocs"] = AllocationsOf(load);
        state.counters["runs"] = static_cast<double>(window.runMap.size());
        state.counters["lines"] = window.lineCount;
    })->Apply(Settings);
    benchmark::RegisterBenchmark("ProbeOfEmptyHour", [=](benchmark::State& state) {
        bool found = true;
        const auto probe = [&] { found = PeriodHoldsRun(cases.store, from, to); };
        Compare(state, store, probeSql, probe);
        state.counters["allocs"] = AllocationsOf(probe);
        state.counters["found"] = found;
    })->Apply(Settings);
    benchmark::RegisterBenchmark("DurationSummaryOfTopCrc", [=](benchmark::State& state) {
        std::string total;
        const auto summary = [&] { total = DurationSummary(cases.store, cases.topCrc); };
        Compare(state, store, summarySql, summary);
        state.counters["allocs"] = AllocationsOf(summary);
        state.counters["runs"] = cases.topCrcRuns;
        state.SetLabel(total);
    })->Apply(Settings);
    // Find Next from the run in the middle: the store's every run is read either way, in one
    // statement or in steps of rowids that a writer may come between.
    for (const bool inSteps : {false, true}) {
        benchmark::RegisterBenchmark(inSteps ? "FindNextInSteps" : "FindNextInOneStatement",
                                     [=](benchmark::State& state) {
                                         RunSearch search;
                                         search.text = "explorer.exe";
                                         search.limit = 1;
                                         search.fromRun = std::stoll(FirstText(
                                             cases.store, "SELECT MAX(ID)/2 FROM Process;"));
                                         std::size_t found = 0;
                                         for (auto _ : state) {
                                             found = (inSteps ? FindRunsInSteps(cases.store, search)
                                                              : FindRuns(cases.store, search))
                                                         .size();
                                         }
                                         state.counters["found"] = static_cast<double>(found);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    RegisterCommandBenchmarks(store, cases.windowStart, WindowWidth, cases.topCrc, windowSql);
    RegisterReportBenchmarks(store, cases.windowStart);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fputs("usage: vx_bench STORE_FOLDER [benchmark options]\n", stderr);
        return 2;
    }
    try {
        Register(ReadCases(argv[1]));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vx_bench: %s\n", failure.what());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
