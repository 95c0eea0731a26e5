// The quick check reads every page of the store, which takes a while on millions of runs, so it
// never runs on the interface thread.
#include "CheckStoreCommand.h"

#include "FileName.h"
#include "vxshared/TraceLog.h"

#include <atomic>
#include <exception>

namespace {

const char Caption[] = "Check Store";
const char Module[] = "Control";
// The problems a box names at most; the engine may find thousands on a damaged store.
constexpr std::size_t ProblemsShown = 10;

// One check at a time; the flag lives as long as any worker may.
std::atomic<bool> checking{false};

void CheckOnWorker(const Store& store, ShellPort& shell) {
    const std::string name = FileNameOf(store.path);
    try {
        const StoreCheckResult result = CheckStoreFile(store, CheckDepth::Quick);
        ShowStatus(shell, "Checked " + name + ".");
        shell.ShowMessage(CheckVerdict(name, result), Caption);
    } catch (const std::exception& failure) {
        WriteTrace(failure.what(), __LINE__, Module);
        ShowStatus(shell, "Could not check " + name + ".");
    }
    checking.store(false);
}

}  // namespace

std::string CheckVerdict(const std::string& name, const StoreCheckResult& result) {
    if (!result.failure.empty()) {
        return name + " could not be read: " + result.failure;
    }
    if (result.Sound()) {
        return name + " is sound.";
    }
    std::string text = name + " is damaged:";
    for (std::size_t i = 0; i < result.problems.size() && i < ProblemsShown; ++i) {
        text += "\n" + result.problems[i];
    }
    if (result.problems.size() > ProblemsShown) {
        text += "\n(" + std::to_string(result.problems.size() - ProblemsShown) + " more)";
    }
    return text;
}

void CheckStore(const CommandContext& context) {
    if (checking.exchange(true)) {
        return;
    }
    const Store store = context.state.store;
    ShellPort& shell = context.shell;
    ShowStatus(shell, "Checking " + FileNameOf(store.path) + "...");
    if (!context.frame.StartWorker([store, &shell] { CheckOnWorker(store, shell); })) {
        checking.store(false);
        ShowStatus(shell, "Could not start checking.");
    }
}
