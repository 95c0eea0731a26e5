// The commands measured as the user meets them: a drill-down runs on the interface thread, which
// answers nothing until the list is full; a load runs on a worker, here started inline so that its
// whole length is timed; "View Process..." runs on the interface thread with its total run time.
// Each is measured right after a recorder's write, through the run index, and in the same run
// through the literal statements alone. The index's upkeep is measured as the recorder meets it:
// how long its read transactions hold the store, the longest and in all, while it reads the store
// and while it keeps up with a recorder writing ten times a second, and the processor time it
// takes meanwhile; and its memory.
#include "CommandBench.h"

#include "BenchCompare.h"
#include "VXQuery/app/QueryCommand.h"
#include "VXQuery/app/Workers.h"
#include "VXQuery/store/DurationSummary.h"
#include "support/RunIndexTesting.h"
#include "VXQuery/store/WindowFilter.h"

#include <benchmark/benchmark.h>

#include <boost/date_time/gregorian/gregorian.hpp>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

namespace {

// The frame as far as the commands see it: a date box that keeps its text and counts the items
// and figures it is given, and workers that run before StartWorker returns, or are kept for later.
class BenchFrame : public ShellPort, public FramePort {
  public:
    bool SetStatusText(const std::string&) override { return true; }
    void ShowMessage(const std::string&, const std::string&) override {}
    void PostLoadCompleted(bool) override {}
    void PostToInterface(std::function<FrameUpdate(FramePort&)> work) override {
        Show(work(*this));
    }
    bool ShellOpen(const std::string&, const std::string&) override { return true; }
    std::string WindowsFolder() override { return "C:\\WINDOWS"; }

    int FrameWidth() override { return frameWidth; }
    std::string DateBoxText() override { return dateBoxText; }
    bool StartWorker(std::function<void()> work) override {
        if (keepWorkers) {
            kept.push_back(std::move(work));
        } else {
            work();
        }
        return true;
    }
    std::optional<ExportChoice> AskExportPath(const std::string&) override { return {}; }

    void Show(const FrameUpdate& shown) {
        listed = shown.resetDateBoxList ? 0 : listed;
        listed += static_cast<int>(shown.dateBoxItems.size());
        figures = shown.dateBoxFigures ? shown.dateBoxFigures->size() : figures;
    }

    void RunKeptWorkers() {
        for (const std::function<void()>& work : kept) {
            work();
        }
        kept.clear();
    }

    int frameWidth = 0;
    std::string dateBoxText;
    int listed = 0;
    std::size_t figures = 0;
    // Workers kept until RunKeptWorkers, outside the time of the command that started them.
    bool keepWorkers = false;
    std::vector<std::function<void()>> kept;
};

// The process's resident memory in megabytes, from /proc.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * 4096 / 1e6;
}

// A recorder of the benchmark's own on the store: autocommit writes of a new run without an end,
// or the end of the one begun before, in an ID range of its own, removed when it goes.
class Recorder {
  public:
    explicit Recorder(const std::string& storePath) {
        sqlite3_open(storePath.c_str(), &db_);
        sqlite3_busy_timeout(db_, 1000);
    }
    ~Recorder() {
        sqlite3_exec(db_, "DELETE FROM Process WHERE ID>=900000000;", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void Write() {
        const std::string sql =
            open_ ? "UPDATE Process SET Destruction=JULIANDAY('now') WHERE ID=" +
                        std::to_string(next_) + ";"
                  : "INSERT INTO Process(ID, CreationTime, CRC, PathID, UserID) VALUES(" +
                        std::to_string(++next_) + ", JULIANDAY('now'), 1, 1, 1);";
        open_ = !open_;
        sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    }

  private:
    sqlite3* db_ = nullptr;
    int next_ = 900000000;
    bool open_ = false;
};

double Milliseconds(std::chrono::steady_clock::duration length) {
    return std::chrono::duration<double, std::milli>(length).count();
}

double ProcessCpuSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// The longest and the median of the rounds' blocks.
void Blocks(benchmark::State& state, const std::vector<double>& blocks) {
    state.counters["longest_ms"] = *std::max_element(blocks.begin(), blocks.end());
    state.counters["median_ms"] = Median(blocks);
}

// One whole drill-down per round, right after a write of the recorder: the Query command on
// text, timed from its start to its end, through the run index when indexed, else through the
// literal probes alone.
void DrillDown(benchmark::State& state, const std::string& storePath, const std::string& text,
               bool indexed) {
    ViewerState viewer{Store{storePath}};
    if (indexed) {
        RunIndexTesting::Rebuild(viewer.runIndex);
    } else {
        RunIndexTesting::Disable(viewer.runIndex);
    }
    Recorder recorder(storePath);
    BenchFrame frame;
    frame.keepWorkers = true;
    const CommandContext context{viewer, frame, frame, PlatformInspector()};
    std::vector<double> blocks;
    for (auto _ : state) {
        recorder.Write();
        frame.dateBoxText = text;
        const auto start = std::chrono::steady_clock::now();
        frame.Show(RunQuery(context));
        const auto block = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(Milliseconds(block) / 1e3);
        blocks.push_back(Milliseconds(block));
        frame.RunKeptWorkers();
    }
    Blocks(state, blocks);
    state.counters["listed"] = frame.listed;
    state.counters["figures"] = static_cast<double>(frame.figures);
    state.SetLabel(text);
}

// The whole load of the window at start after a write, on a worker started inline.
void WholeLoad(benchmark::State& state, const std::string& storePath, const Time& start,
               int frameWidth, bool indexed, std::int32_t secondsPerPixel) {
    ViewerState viewer{Store{storePath}};
    viewer.timeline.window.secondsPerPixel = secondsPerPixel;
    if (indexed) {
        RunIndexTesting::Rebuild(viewer.runIndex);
    } else {
        RunIndexTesting::Disable(viewer.runIndex);
    }
    Recorder recorder(storePath);
    BenchFrame frame;
    frame.frameWidth = frameWidth;
    const CommandContext context{viewer, frame, frame, PlatformInspector()};
    std::vector<double> blocks;
    for (auto _ : state) {
        recorder.Write();
        const WindowBounds filter =
            BuildWindowFilter(viewer.store, viewer.timeline.window, start, frameWidth);
        const auto begin = std::chrono::steady_clock::now();
        QueryWorker(context.ForWorker(), {viewer.timeline.window, filter, std::nullopt});
        const auto block = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(Milliseconds(block) / 1e3);
        blocks.push_back(Milliseconds(block));
    }
    Blocks(state, blocks);
    state.counters["bars"] = static_cast<double>(viewer.timeline.layout.bars.size());
}

// The total run time of crc as "View Process..." builds it, after a write.
void TotalRunTimeAfterWrite(benchmark::State& state, const std::string& storePath,
                            std::uint32_t crc, bool indexed) {
    RunIndex index{Store{storePath}};
    if (indexed) {
        RunIndexTesting::Rebuild(index);
    } else {
        RunIndexTesting::Disable(index);
    }
    Recorder recorder(storePath);
    std::vector<double> blocks;
    std::string total;
    for (auto _ : state) {
        recorder.Write();
        const auto start = std::chrono::steady_clock::now();
        total = DurationSummary(crc, index, RunIndex::InterfaceWait);
        const auto block = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(Milliseconds(block) / 1e3);
        blocks.push_back(Milliseconds(block));
    }
    Blocks(state, blocks);
    state.SetLabel(total);
}

// The index read by its upkeep, in steps, as the first command that needs it starts it: how long
// until it answers, how long its read transactions held the store, its memory.
void UpkeepRead(benchmark::State& state, const std::string& storePath) {
    for (auto _ : state) {
        const double before = ResidentMegabytes();
        RunIndex index{Store{storePath}};
        const auto start = std::chrono::steady_clock::now();
        index.Use();
        index.WaitUntilReady(std::chrono::minutes(10));
        const auto read = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(Milliseconds(read) / 1e3);
        const RunIndex::Figures figures = index.Measure();
        state.counters["longest_hold_ms"] = figures.longestHoldMs;
        state.counters["held_ms"] = figures.heldMs;
        state.counters["memory_mb"] = static_cast<double>(figures.memoryBytes) / 1e6;
        state.counters["bytes_a_run"] =
            static_cast<double>(figures.memoryBytes) / static_cast<double>(figures.runs);
        state.counters["resident_growth_mb"] = ResidentMegabytes() - before;
    }
}

// The upkeep of a current index beside a recorder writing ten times a second, with no command:
// the share of the time its read transactions held the store, the longest of them, and the share
// of a core the process took beyond the recorder's own.
void IdleUpkeep(benchmark::State& state, const std::string& storePath) {
    const std::chrono::seconds length(30);
    const auto record = [&] {
        Recorder recorder(storePath);
        const auto end = std::chrono::steady_clock::now() + length;
        while (std::chrono::steady_clock::now() < end) {
            recorder.Write();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    };
    for (auto _ : state) {
        const double before = ProcessCpuSeconds();
        record();
        const double alone = ProcessCpuSeconds() - before;
        RunIndex index{Store{storePath}};
        index.Use();
        index.WaitUntilReady(std::chrono::minutes(10));
        const RunIndex::Figures read = index.Measure();
        const auto start = std::chrono::steady_clock::now();
        const double cpu = ProcessCpuSeconds();
        record();
        const double beside = ProcessCpuSeconds() - cpu;
        const double elapsed = Milliseconds(std::chrono::steady_clock::now() - start);
        const RunIndex::Figures kept = index.Measure();
        state.SetIterationTime(elapsed / 1e3);
        state.counters["held_percent"] = (kept.heldMs - read.heldMs) / elapsed * 100;
        state.counters["longest_hold_ms"] = kept.longestHoldMs;
        state.counters["cpu_percent"] = (beside - alone) / (elapsed / 1e3) * 100;
    }
}

}  // namespace

void RegisterCommandBenchmarks(const std::string& storePath, const Time& start, int frameWidth,
                               std::uint32_t topCrc, const std::vector<std::string>& windowSql) {
    const std::string day = boost::gregorian::to_iso_extended_string(start.date());
    const struct {
        const char* name;
        std::string text;
    } drillDowns[] = {
        {"DrillDownOfYear", day.substr(0, 4)},
        {"DrillDownOfMonth", day.substr(0, 7)},
        {"DrillDownOfDay", day},
    };
    const auto rounds = [](benchmark::internal::Benchmark* benchmark, int count) {
        benchmark->UseManualTime()->Iterations(count)->Unit(benchmark::kMillisecond);
    };
    // The literal statements scan the whole store, once per period for a drill-down: a few rounds
    // tell their length.
    for (const auto& drillDown : drillDowns) {
        rounds(benchmark::RegisterBenchmark((drillDown.name + std::string("/indexed")).c_str(),
                                            DrillDown, storePath, drillDown.text, true),
               15);
        rounds(benchmark::RegisterBenchmark((drillDown.name + std::string("/literal")).c_str(),
                                            DrillDown, storePath, drillDown.text, false),
               3);
    }
    rounds(benchmark::RegisterBenchmark("WholeLoadOfWindow/indexed", WholeLoad, storePath, start,
                                        frameWidth, true, 1),
           15);
    rounds(benchmark::RegisterBenchmark("WholeLoadOfWindow/literal", WholeLoad, storePath, start,
                                        frameWidth, false, 1),
           3);
    // Zoomed out as far as it goes: at 300 s per pixel the frame's window lasts four days.
    rounds(benchmark::RegisterBenchmark("WholeLoadOfFourDays/indexed", WholeLoad, storePath, start,
                                        frameWidth, true, 300),
           15);
    rounds(benchmark::RegisterBenchmark("TotalRunTimeOfTopCrc/indexed", TotalRunTimeAfterWrite,
                                        storePath, topCrc, true),
           15);
    rounds(benchmark::RegisterBenchmark("TotalRunTimeOfTopCrc/literal", TotalRunTimeAfterWrite,
                                        storePath, topCrc, false),
           3);
    rounds(benchmark::RegisterBenchmark("UpkeepReadsTheStore", UpkeepRead, storePath), 2);
    rounds(benchmark::RegisterBenchmark("UpkeepBesideARecorder", IdleUpkeep, storePath), 1);
    benchmark::RegisterBenchmark("WholeLoadOfWindow/beside_sqlite3", [=](benchmark::State& state) {
        ViewerState viewer{Store{storePath}};
        RunIndexTesting::Rebuild(viewer.runIndex);
        BenchFrame frame;
        frame.frameWidth = frameWidth;
        const CommandContext context{viewer, frame, frame, PlatformInspector()};
        const WindowBounds filter =
            BuildWindowFilter(viewer.store, viewer.timeline.window, start, frameWidth);
        Compare(state, storePath, windowSql, [&] {
            QueryWorker(context.ForWorker(), {viewer.timeline.window, filter, std::nullopt});
        });
        state.counters["bars"] = static_cast<double>(viewer.timeline.layout.bars.size());
        state.counters["lines"] = viewer.timeline.layout.processWindow.lineCount;
    })->Apply(Settings);
}
