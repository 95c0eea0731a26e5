// Every command reads the store through the same operations as the viewer, on a connection that
// never creates or writes it, and waits for a writer's lock within one budget, as a viewer's
// command does; the engine's first failure, caught on this thread, decides whether the answer is
// whole.
#include "ReportRun.h"

#include "RenderCommand.h"
#include "StoreFailure.h"
#include "VXQuery/report/ExitStatus.h"
#include "VXQuery/report/PathMatch.h"
#include "VXQuery/report/ProgressLine.h"
#include "VXQuery/report/RunTables.h"
#include "VXQuery/store/RunSearch.h"
#include "VXQuery/store/SpanTotals.h"
#include "VXQuery/store/StoreCheck.h"
#include "vxshared/FileName.h"
#include "vxshared/ProgramVersion.h"
#include "vxshared/SqlErrorCapture.h"
#include "vxshared/TimeText.h"

#include <condition_variable>
#include <mutex>
#include <ostream>
#include <thread>

namespace {

// "reading vx.db... 3 s" on standard error while a command that takes longer than a second
// works, for a person at a terminal.
class ElapsedProgress {
  public:
    ElapsedProgress(const ReportOutput& output, const std::string& what)
        : line_(output.err, output.errIsTerminal, ProgressLine::Clock::now()) {
        if (output.errIsTerminal) {
            // The thread captures this, which is why copying is deleted and the object must stay
            // where it was built.
            shower_ = std::thread([this, what] { ShowUntilDone(what); });
        }
    }
    // done_ is set under the lock before notifying, so the waiting thread's predicate cannot miss
    // it. The thread is joined before Finish, so no Show can follow the finished line.
    ~ElapsedProgress() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            done_ = true;
        }
        wake_.notify_one();
        if (shower_.joinable()) {
            shower_.join();
        }
        line_.Finish();
    }
    ElapsedProgress(const ElapsedProgress&) = delete;
    ElapsedProgress& operator=(const ElapsedProgress&) = delete;

  private:
    void ShowUntilDone(const std::string& what) {
        const auto started = ProgressLine::Clock::now();
        std::unique_lock<std::mutex> guard(lock_);
        // The predicate returns true once done_ is set, which ends the loop. Otherwise, every 250
        // ms the whole seconds elapsed are shown: at 3.4 s the line reads "what... 3 s".
        while (!wake_.wait_for(guard, std::chrono::milliseconds(250), [this] { return done_; })) {
            const auto now = ProgressLine::Clock::now();
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - started);
            line_.Show(what + "... " + std::to_string(seconds.count()) + " s", now);
        }
    }

    ProgressLine line_;
    std::mutex lock_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread shower_;
};

Time TimeOf(const std::string& text) {
    Time time;
    ParseTime(text.c_str(), time);
    return time;
}

// The runs the span's window loads, with the match applied.
std::vector<SpanRun> RunsAsked(const Store& store, const CommandLine& line) {
    std::vector<SpanRun> runs = RunsOfSpan(store, TimeOf(line.from), TimeOf(line.to));
    KeepMatchingRuns(runs, line.text);
    return runs;
}

// Runs and totals read the span between from and to. Every other command here is a find: Before
// searches backwards, and FromStart leaves search.time at its default.
ReportTable TableAsked(const Store& store, const CommandLine& line) {
    switch (line.command) {
        case ReportCommand::Runs:
            return RunsTable(RunsAsked(store, line));
        case ReportCommand::Totals:
            return TotalsTable(TotalsOfSpan(store, TimeOf(line.from), TimeOf(line.to), line.text));
        default: {
            RunSearch search;
            search.text = line.text;
            search.backwards = line.direction == FindDirection::Before;
            if (line.direction != FindDirection::FromStart) {
                search.time = line.time;
            }
            search.limit = line.limit;
            return RunsTable(FindRuns(store, search));
        }
    }
}

int Check(const Store& store, const CommandLine& line, const ReportOutput& output) {
    StoreCheckResult result;
    {
        // The block ends the progress line before any answer or problem is written.
        ElapsedProgress progress(output, "checking " + FileNameOf(store.path));
        result = CheckStoreFile(store, line.full ? CheckDepth::Full : CheckDepth::Quick);
    }
    if (!result.failure.empty()) {
        return StoreReadFailed(output.err, store.path, result.failure);
    }
    // A sound store gives "ok" and ExitDone. Otherwise each problem goes on its own line of out,
    // and the status is ExitStoreFailed.
    if (result.Sound()) {
        output.out << "ok\n";
        return ExitDone;
    }
    for (const std::string& problem : result.problems) {
        output.out << problem << "\n";
    }
    return ExitStoreFailed;
}

}  // namespace

int RunReport(const CommandLine& line, const ReportOutput& output) {
    // An empty --store falls back to StorePath(). Help and Version return before anything reads
    // the store.
    const Store store{line.storePath.empty() ? StorePath() : line.storePath, true};
    if (line.command == ReportCommand::Help) {
        output.out << UsageText();
        return ExitDone;
    }
    if (line.command == ReportCommand::Version) {
        output.out << "vxreport " VX_VERSION_TEXT "\n";
        return ExitDone;
    }
    // Built before Check and Render, so their statements share the same wait budget as the table
    // commands.
    const StoreWaitBudget budget(CommandStoreWait);
    if (line.command == ReportCommand::Check) {
        return Check(store, line, output);
    }
    if (line.command == ReportCommand::Render) {
        return RenderCommand(store, line, output.err);
    }
    // Constructed before TableAsked runs, so it holds the engine's first failure from any
    // statement in the table's reading.
    SqlErrorCapture failure;
    ReportTable table;
    {
        ElapsedProgress progress(output, "reading " + FileNameOf(store.path));
        table = TableAsked(store, line);
    }
    // Checked only after the progress line has finished, so the error line is not mixed with it.
    if (failure.First()) {
        return StoreReadFailed(output.err, store.path, *failure.First());
    }
    // An explicit --format wins; otherwise the choice depends on whether out is a terminal.
    WriteReport(output.out, table, ChooseReportFormat(line.format, output.outIsTerminal));
    return ExitDone;
}
