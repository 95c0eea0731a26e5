// The store queries that must keep pace with the engine, on the large generated store: loading
// and packing a 21-minute window in the middle, probing an hour without runs (a full scan), and
// the duration summary of the most frequent executable. Each case is run by us and, as the same
// SQL, by the sqlite3 shell; the counters give both medians and their ratio (ours / shell).
//
//   vx_bench STORE_FOLDER [benchmark options]     (STORE_FOLDER holds vx.db)
#include "AllocationCount.h"
#include "ShellTimer.h"
#include "VXQuery/store/DurationSummary.h"
#include "VXQuery/store/PeriodProbe.h"
#include "VXQuery/store/ProcessWindow.h"
#include "VXQuery/timeline/WindowLoad.h"
#include "VXQuery/store/StoreSql.h"
#include "VXQuery/store/WindowFilter.h"
#include "vxshared/Identity.h"
#include "vxshared/StoreConnection.h"

#include <benchmark/benchmark.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <stdexcept>

namespace {

using boost::posix_time::hours;
using boost::posix_time::minutes;

struct Cases {
    std::string storePath;
    std::string windowFilter;  // 21 minutes in the middle of the store
    Time emptyHour;            // the day before the first run, at noon
    std::uint32_t topCrc = 0;  // the CRC with the most runs
    double topCrcRuns = 0;
};

std::string FirstText(const std::string& sql) {
    StoreConnection store;
    StoreStatement query(store, sql, __LINE__, "bench");
    if (!query.Step() || query.ColumnText(0) == nullptr) {
        throw std::runtime_error("no answer to " + sql);
    }
    return query.ColumnText(0);
}

Cases ReadCases(const std::string& folder) {
    SetProgramDirectoryForTesting(folder + "/");
    Cases cases;
    cases.storePath = StorePath();
    const Time middle = boost::posix_time::time_from_string(FirstText(
        "SELECT DATETIME(CreationTime) FROM Process WHERE ID=(SELECT MAX(ID)/2 FROM Process);"));
    const Time start(middle.date(),
                     hours(middle.time_of_day().hours()) + minutes(middle.time_of_day().minutes()));
    TimeWindow window;
    cases.windowFilter = BuildWindowFilter(window, start, 21 * 60);
    cases.emptyHour = Time(boost::gregorian::from_string(
                               FirstText("SELECT DATE(MIN(CreationTime), '-1 day') FROM Process;")),
                           hours(12));
    cases.topCrc = static_cast<std::uint32_t>(std::stoul(
        FirstText("SELECT CRC FROM Process GROUP BY CRC ORDER BY COUNT(*) DESC LIMIT 1;")));
    cases.topCrcRuns =
        std::stod(FirstText("SELECT COUNT(*) FROM Process WHERE Destruction NOTNULL AND CRC=" +
                            std::to_string(cases.topCrc) + ";"));
    return cases;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Each iteration runs our operation and then the shell on the same SQL, so that both meet the same
// load of the machine; the medians of both and their ratios become the case's counters.
void Compare(benchmark::State& state, const std::string& storePath,
             const std::vector<std::string>& sql, const std::function<void()>& operation) {
    std::vector<double> ours, oursCpu, shell, shellCpu;
    for (auto _ : state) {
        const auto startReal = std::chrono::steady_clock::now();
        const double startCpu = CpuSeconds();
        operation();
        const double cpu = CpuSeconds() - startCpu;
        const std::chrono::duration<double> real = std::chrono::steady_clock::now() - startReal;
        state.SetIterationTime(real.count());
        const ShellTime bare = TimeInShell(storePath, sql);
        if (bare.real < 0) {
            state.SkipWithError("the sqlite3 shell could not be run");
            return;
        }
        ours.push_back(real.count());
        oursCpu.push_back(cpu);
        shell.push_back(bare.real);
        shellCpu.push_back(bare.cpu);
    }
    state.counters["vexlog_ms"] = Median(ours) * 1e3;
    state.counters["sqlite3_ms"] = Median(shell) * 1e3;
    state.counters["ratio"] = Median(ours) / Median(shell);
    state.counters["cpu_ratio"] = Median(oursCpu) / Median(shellCpu);
}

// Our time is measured by hand, the shell's run in between is not; a fixed number of rounds
// gives medians of the same weight for every case.
void Settings(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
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
    const std::vector<std::string> windowSql = {StoreSql::WindowRuns + cases.windowFilter +
                                                StoreSql::WindowRunsEnd};
    const std::vector<std::string> probeSql = {
        StoreSql::JulianDaysStart + IsoText(from) + StoreSql::JulianDaysMiddle + IsoText(to) +
            StoreSql::JulianDaysEnd,
        StoreSql::AnyRunIn + BuildRangeFilter(from, to) + ";"};
    const std::vector<std::string> summarySql = {StoreSql::EndedRunsOfCrc +
                                                 std::to_string(cases.topCrc) + ";"};
    const std::string store = cases.storePath;

    benchmark::RegisterBenchmark("LoadWindowAndAssignLines", [=](benchmark::State& state) {
        ProcessWindow window;
        const auto load = [&] {
            window = ProcessWindow();
            window.filter = cases.windowFilter;
            LoadWindow(window);
        };
        Compare(state, store, windowSql, load);
        state.counters["allocs"] = AllocationsOf(load);
        state.counters["runs"] = static_cast<double>(window.runMap.size());
        state.counters["lines"] = window.lineCount;
    })->Apply(Settings);
    benchmark::RegisterBenchmark("ProbeOfEmptyHour", [=](benchmark::State& state) {
        bool found = true;
        const auto probe = [&] { found = PeriodHoldsRun(from, to); };
        Compare(state, store, probeSql, probe);
        state.counters["allocs"] = AllocationsOf(probe);
        state.counters["found"] = found;
    })->Apply(Settings);
    benchmark::RegisterBenchmark("DurationSummaryOfTopCrc", [=](benchmark::State& state) {
        std::string total;
        const auto summary = [&] { total = DurationSummary(cases.topCrc); };
        Compare(state, store, summarySql, summary);
        state.counters["allocs"] = AllocationsOf(summary);
        state.counters["runs"] = cases.topCrcRuns;
        state.SetLabel(total);
    })->Apply(Settings);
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
