// The runs come from the store as the window filter selects them (through the run index when it
// answers), not from the drawn model, which holds neither users, CRCs nor paths of every run. A
// worker reads and writes them: while the index cannot answer it waits for the index, and the
// file may lie on a slow disk or share.
#include "ExportCommand.h"

#include "Background.h"
#include "VXQuery/report/PathMatch.h"
#include "VXQuery/report/ReportFile.h"
#include "VXQuery/report/RunTables.h"
#include "VXQuery/store/SpanRuns.h"
#include "vxshared/PathText.h"
#include "vxshared/SqlErrorCapture.h"
#include "vxshared/TraceLog.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <cctype>
#include <type_traits>

namespace {

const char Caption[] = "Export";
const char Module[] = "Control";

// What the worker exports: the window on screen when the user asked, and the file chosen.
struct ExportJob {
    Time start;
    Time end;
    std::optional<std::string> loadedPathText;
    ExportChoice choice;
};

// Whether the name ends in an ASCII extension, in any case.
bool EndsWith(const std::filesystem::path& path, const std::string& extension) {
    using Letter = std::filesystem::path::value_type;
    const std::filesystem::path::string_type& name = path.native();
    return name.size() >= extension.size() &&
           std::equal(extension.rbegin(), extension.rend(), name.rbegin(), [](char a, Letter b) {
               const auto code = static_cast<std::make_unsigned_t<Letter>>(b);
               return code < 128 && a == std::tolower(static_cast<int>(code));
           });
}

void ShowFailure(ShellPort& shell, const std::string& text) {
    ShowStatus(shell, "");
    shell.ShowMessage(text, Caption);
}

void Export(const WorkerContext& context, const ExportJob& job) {
    SqlErrorCapture failure;
    std::vector<SpanRun> runs =
        RunsOfSpan(job.start, job.end, context.state.runIndex, RunIndex::WorkerWait);
    if (failure.First()) {
        ShowFailure(context.shell, "The runs could not be read: " + *failure.First());
        return;
    }
    // A window kept to the runs of a text exports those runs, as it shows them.
    if (job.loadedPathText) {
        KeepMatchingRuns(runs, *job.loadedPathText);
    }
    const std::string written =
        WriteReportFile(job.choice.path, RunsTable(runs), ExportFormatOf(job.choice));
    if (!written.empty()) {
        ShowFailure(context.shell, written);
        return;
    }
    ShowStatus(context.shell, "Exported " + std::to_string(runs.size()) + " runs to " +
                                  TextOfPath(job.choice.path));
}

}  // namespace

std::string ProposedExportName(const Time& windowStart) {
    const std::string text = IsoText(windowStart);  // "2013-04-29 10:00:00"
    return "Runs " + text.substr(0, 10) + " " + text.substr(11, 2) + text.substr(14, 2);
}

ReportFormat ExportFormatOf(const ExportChoice& choice) {
    if (EndsWith(choice.path, ".json")) {
        return ReportFormat::Json;
    }
    if (EndsWith(choice.path, ".csv")) {
        return ReportFormat::Csv;
    }
    return choice.json ? ReportFormat::Json : ReportFormat::Csv;
}

// The window and the text its runs were kept by are taken before the dialog, which lets the
// frame's messages, and with them a load, run while it is open.
void ExportWindow(const CommandContext& context) {
    ViewerState& state = context.state;
    if (state.LoadUnderWay() || state.tools.exporting.Busy()) {
        return;
    }
    const TimelineSession& timeline = state.timeline;
    if (!timeline.IsReady() || timeline.layout.processWindow.runMap.empty()) {
        ShowStatus(context.shell, "Nothing to export.");
        return;
    }
    const TimeWindow window = timeline.window;
    const std::optional<std::string> loadedPathText = timeline.layout.processWindow.loadedPathText;
    std::optional<ExportChoice> choice =
        context.frame.AskExportPath(ProposedExportName(window.start));
    if (!choice) {
        return;
    }
    const ExportJob job{window.start, window.end, loadedPathText, std::move(*choice)};
    if (!state.tools.exporting.Take()) {
        return;
    }
    ShowStatus(context.shell, "Exporting...");
    BackgroundWork work;
    work.run = [job](const WorkerContext& worker) { Export(worker, job); };
    work.failureStatus = "Could not export.";
    work.held = &state.tools.exporting;
    if (!RunInBackground(context, std::move(work))) {
        WriteTrace("Could not start a worker", __LINE__, Module);
        ShowStatus(context.shell, "Could not start exporting.");
    }
}
