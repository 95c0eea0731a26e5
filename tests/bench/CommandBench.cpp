// The commands measured as the user meets them: a drill-down runs on the interface thread, which
// answers nothing until the list is full; a load runs on a worker, here started inline so that its
// whole length is timed. Each drill-down is measured through the run index and, in the same run,
// through the literal probes alone; the index's own read of the store is measured too, and the
// one scan of the store that answers a drill-down while the index is being read again.
#include "CommandBench.h"

#include "BenchCompare.h"
#include "VXQuery/app/QueryCommand.h"
#include "VXQuery/app/Workers.h"
#include "VXQuery/store/PeriodScan.h"
#include "VXQuery/store/WindowFilter.h"

#include <benchmark/benchmark.h>

#include <boost/date_time/gregorian/gregorian.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace {

// The frame as far as the commands see it: a date box that keeps its text and counts its list,
// and workers that run before StartWorker returns.
class BenchFrame : public ShellPort, public FramePort {
  public:
    bool SetStatusText(const std::string&) override { return true; }
    void ShowMessage(const std::string&, const std::string&) override {}
    void PostLoadCompleted(bool) override {}
    bool ShellOpen(const std::string&, const std::string&) override { return true; }
    std::string WindowsFolder() override { return "C:\\WINDOWS"; }

    int FrameWidth() override { return frameWidth; }
    std::string DateBoxText() override { return dateBoxText; }
    void SetDateBoxText(const std::string& text) override { dateBoxText = text; }
    void ResetDateBoxList() override { listed = 0; }
    void AddDateBoxItem(const std::string&) override { ++listed; }
    void PlaceSplitter() override {}
    bool StartWorker(std::function<void()> work) override {
        work();
        return true;
    }
    void ResetTimelineScroll(int) override {}
    void InvalidateViews() override {}
    void SetDetailsScrollSize(const Paint::ScrollSize&) override {}

    int frameWidth = 0;
    std::string dateBoxText;
    int listed = 0;
};

// The process's resident memory in megabytes, from /proc.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * 4096 / 1e6;
}

// One whole drill-down per round: the Query command on text, timed from its start to its end,
// through the run index when indexed, else through the literal probes alone.
void DrillDown(benchmark::State& state, const std::string& text, bool indexed) {
    ViewerState viewer;
    if (indexed) {
        viewer.runIndex.Rebuild();
    }
    BenchFrame frame;
    const CommandContext context{viewer, frame, frame, PlatformInspector()};
    std::vector<double> freezes;
    for (auto _ : state) {
        frame.dateBoxText = text;
        const auto start = std::chrono::steady_clock::now();
        RunQuery(context);
        const std::chrono::duration<double> freeze = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(freeze.count());
        freezes.push_back(freeze.count());
    }
    state.counters["longest_ms"] = *std::max_element(freezes.begin(), freezes.end()) * 1e3;
    state.counters["median_ms"] = Median(freezes) * 1e3;
    state.counters["listed"] = frame.listed;
    state.SetLabel(text);
}

// The periods of the drill-down of text: the months of its year, the days of its month or the hours
// of its day.
std::vector<Period> PeriodsOf(const std::string& text) {
    using boost::gregorian::date;
    using boost::gregorian::from_simple_string;
    using boost::posix_time::hours;
    std::vector<Period> periods;
    if (text.size() == 4) {
        for (unsigned short month = 1; month <= 12; ++month) {
            const date first(static_cast<unsigned short>(std::stoi(text)), month, 1);
            periods.push_back({Time(first), Time(first.end_of_month()) + hours(24)});
        }
    } else if (text.size() == 7) {
        const date first = from_simple_string(text + "-01");
        for (date day = first; day <= first.end_of_month(); day += boost::gregorian::days(1)) {
            periods.push_back({Time(day), Time(day) + hours(24)});
        }
    } else {
        const Time day(from_simple_string(text));
        for (int hour = 0; hour < 24; ++hour) {
            periods.push_back({day + hours(hour), day + hours(hour + 1)});
        }
    }
    return periods;
}

// The scan that answers all periods of a drill-down at once while the index cannot.
void ScanOfDrillDown(benchmark::State& state, const std::string& text) {
    const std::vector<Period> periods = PeriodsOf(text);
    std::vector<double> scans;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<std::optional<bool>> holds = ScanPeriodsForRuns(periods);
        const std::chrono::duration<double> scan = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(scan.count());
        scans.push_back(scan.count());
        state.counters["listed"] =
            static_cast<double>(std::count(holds.begin(), holds.end(), std::optional<bool>(true)));
    }
    state.counters["longest_ms"] = *std::max_element(scans.begin(), scans.end()) * 1e3;
    state.SetLabel(text);
}

}  // namespace

void RegisterCommandBenchmarks(const std::string& storePath, const Time& start, int frameWidth,
                               const std::vector<std::string>& windowSql) {
    const std::string day = boost::gregorian::to_iso_extended_string(start.date());
    const struct {
        const char* name;
        std::string text;
    } drillDowns[] = {
        {"DrillDownOfYear", day.substr(0, 4)},
        {"DrillDownOfMonth", day.substr(0, 7)},
        {"DrillDownOfDay", day},
    };
    // The literal probes scan the whole store once per period: a few rounds tell their length.
    for (const auto& drillDown : drillDowns) {
        benchmark::RegisterBenchmark((drillDown.name + std::string("/indexed")).c_str(), DrillDown,
                                     drillDown.text, true)
            ->Apply(Settings);
        benchmark::RegisterBenchmark((drillDown.name + std::string("/literal")).c_str(), DrillDown,
                                     drillDown.text, false)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((drillDown.name + std::string("/scanned")).c_str(),
                                     ScanOfDrillDown, drillDown.text)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("ReadRunIndex",
                                 [](benchmark::State& state) {
                                     double grown = 0;
                                     for (auto _ : state) {
                                         const double before = ResidentMegabytes();
                                         ViewerState viewer;
                                         const auto start = std::chrono::steady_clock::now();
                                         viewer.runIndex.Rebuild();
                                         const std::chrono::duration<double> read =
                                             std::chrono::steady_clock::now() - start;
                                         state.SetIterationTime(read.count());
                                         grown = ResidentMegabytes() - before;
                                     }
                                     state.counters["resident_growth_mb"] = grown;
                                 })
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WholeLoadOfWindow", [=](benchmark::State& state) {
        ViewerState viewer;
        viewer.runIndex.Rebuild();
        BenchFrame frame;
        frame.frameWidth = frameWidth;
        const CommandContext context{viewer, frame, frame, PlatformInspector()};
        const std::string filter = BuildWindowFilter(viewer.layout.window, start, frameWidth);
        Compare(state, storePath, windowSql, [&] { QueryWorker(context.ForWorker(), filter); });
        state.counters["bars"] = static_cast<double>(viewer.layout.bars.size());
        state.counters["lines"] = viewer.processWindow.lineCount;
    })->Apply(Settings);
}
