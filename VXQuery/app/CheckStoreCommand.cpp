// The quick check reads every page of the store, which takes a while on millions of runs, so it
// never runs on the interface thread.
#include "CheckStoreCommand.h"

#include "Background.h"
#include "vxshared/FileName.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const char Caption[] = "Check Store";
// The problems a box names at most; the engine may find thousands on a damaged store.
constexpr std::size_t ProblemsShown = 10;

// The width a problem's line is cut to, so that the box never grows wider than the screen.
constexpr std::size_t ProblemWidth = 120;

// The engine writes several findings into one answer, a line each; every line is a problem.
std::vector<std::string> ProblemLines(const std::vector<std::string>& problems) {
    std::vector<std::string> lines;
    for (const std::string& problem : problems) {
        std::size_t start = 0;
        while (start <= problem.size()) {
            const std::size_t end = std::min(problem.find('\n', start), problem.size());
            std::string line = problem.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (!line.empty()) {
                lines.push_back(std::move(line));
            }
            start = end + 1;
        }
    }
    return lines;
}

// The first line of text, cut to the box's width.
std::string BoxLine(const std::string& text) {
    std::string line = text.substr(0, text.find_first_of("\r\n"));
    if (line.size() > ProblemWidth) {
        line.resize(ProblemWidth - 3);
        line += "...";
    }
    return line;
}

void CheckOnWorker(const Store& store, ShellPort& shell) {
    const std::string name = FileNameOf(store.path);
    const StoreCheckResult result = CheckStoreFile(store, CheckDepth::Quick);
    ShowStatus(shell, "Checked " + name + ".");
    shell.ShowMessage(CheckVerdict(name, result), Caption);
}

}  // namespace

std::string CheckVerdict(const std::string& name, const StoreCheckResult& result) {
    if (!result.failure.empty()) {
        return name + " could not be read: " + BoxLine(result.failure);
    }
    if (result.Sound()) {
        return name + " is sound.";
    }
    const std::vector<std::string> lines = ProblemLines(result.problems);
    std::string text = name + " is damaged:";
    for (std::size_t i = 0; i < lines.size() && i < ProblemsShown; ++i) {
        text += "\n" + BoxLine(lines[i]);
    }
    if (lines.size() > ProblemsShown) {
        text += "\nand " + std::to_string(lines.size() - ProblemsShown) + " more";
    }
    return text;
}

// The box is shown by the worker, which holds the check until the user has closed it.
void CheckStore(const CommandContext& context) {
    OneAtATime& checking = context.state.tools.checking;
    if (!checking.Take()) {
        return;
    }
    const std::string name = FileNameOf(context.state.store.path);
    ShowStatus(context.shell, "Checking " + name + "...");
    BackgroundWork work;
    work.run = [](const WorkerContext& worker) { CheckOnWorker(worker.state.store, worker.shell); };
    work.failureStatus = "Could not check " + name + ".";
    work.held = &checking;
    if (!RunInBackground(context, std::move(work))) {
        ShowStatus(context.shell, "Could not start checking.");
    }
}
