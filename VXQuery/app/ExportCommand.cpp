// The runs come from the store as the window filter selects them (through the run index when it
// answers), not from the drawn model, which holds neither users, CRCs nor paths of every run.
#include "ExportCommand.h"

#include "VXQuery/report/PathMatch.h"
#include "VXQuery/report/ReportFile.h"
#include "VXQuery/report/RunTables.h"
#include "VXQuery/store/SpanRuns.h"
#include "vxshared/SqlErrorCapture.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

const char Caption[] = "Export";

bool EndsWith(const std::string& path, const std::string& extension) {
    return path.size() >= extension.size() &&
           std::equal(extension.rbegin(), extension.rend(), path.rbegin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

// A window kept to the runs of a text exports those runs, as it shows them.
void KeepRunsShown(std::vector<SpanRun>& runs, const std::optional<std::string>& pathText) {
    if (pathText) {
        runs.erase(
            std::remove_if(runs.begin(), runs.end(),
                           [&](const SpanRun& run) { return !PathContains(run.path, *pathText); }),
            runs.end());
    }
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

void ExportWindow(const CommandContext& context) {
    ViewerState& state = context.state;
    if (state.LoadUnderWay()) {
        return;
    }
    if (!state.layout.IsReady() || state.processWindow.runMap.empty()) {
        ShowStatus(context.shell, "Nothing to export.");
        return;
    }
    const TimeWindow window = state.layout.window;
    const std::optional<ExportChoice> choice =
        context.frame.AskExportPath(ProposedExportName(window.start));
    if (!choice) {
        return;
    }
    SqlErrorCapture failure;
    std::vector<SpanRun> runs;
    {
        StoreWaitBudget wait(CommandStoreWait);
        runs = RunsOfSpan(window.start, window.end, state.runIndex, RunIndex::InterfaceWait);
    }
    if (failure.First()) {
        context.shell.ShowMessage("The runs could not be read: " + *failure.First(), Caption);
        return;
    }
    KeepRunsShown(runs, state.processWindow.loadedPathText);
    const std::string written =
        WriteReportFile(choice->path, RunsTable(runs), ExportFormatOf(*choice));
    if (!written.empty()) {
        context.shell.ShowMessage(written, Caption);
        return;
    }
    ShowStatus(context.shell,
               "Exported " + std::to_string(runs.size()) + " runs to " + choice->path);
}
