// The worker's side of background work: the budget, the catch, the hand-back and the release.
#include "Background.h"

#include "vxshared/StoreConnection.h"
#include "vxshared/TraceLog.h"

#include <exception>
#include <utility>

namespace {

// A report that cannot be written is lost rather than ending the process.
void ReportUnwound(const char* what, int line, const char* module) noexcept {
    try {
        WriteTrace(what, line, module);
    } catch (...) {
    }
}

void RunOnWorker(const WorkerContext& worker, const BackgroundWork& work) noexcept {
    // RunGuarded never lets an exception out, so the status and the release below run whether run
    // returned or threw.
    const bool ran = RunGuarded([&worker, &work] { work.run(worker); }, work.module);
    if (!ran && !work.failureStatus.empty()) {
        ShowStatus(worker.shell, work.failureStatus);
    }
    // The gate is released only after the failure status is shown, so a second press is refused
    // until this work has fully finished.
    if (work.held) {
        work.held->LetGo();
    }
}

}  // namespace

Claim AskFor(Wanted& wanted) {
    return Claim{&wanted, wanted.Ask()};
}

void PostAnswer(const WorkerContext& worker, const Claim& claim, OnInterface show) {
    worker.shell.PostToInterface([worker, claim, show = std::move(show)](FramePort& frame) {
        // A claim whose ticket Take no longer accepts is dropped with an empty update, so a stale
        // answer changes nothing on screen.
        if (claim.wanted && !claim.wanted->Take(claim.ticket)) {
            return FrameUpdate();
        }
        return show(CommandContext{worker.state, worker.shell, frame, worker.inspector});
    });
}

bool RunInBackground(const CommandContext& context, BackgroundWork work) {
    const WorkerContext worker = context.ForWorker();
    // The gate is read before the move, because after it work.held can no longer be read.
    OneAtATime* const held = work.held;
    if (context.frame.StartWorker(
            [worker, work = std::move(work)] { RunOnWorker(worker, work); })) {
        return true;
    }
    // RunOnWorker never runs when no worker starts, so the gate is released here instead.
    if (held) {
        held->LetGo();
    }
    return false;
}

bool RunGuarded(const std::function<void()>& work, const char* module) noexcept {
    try {
        // The budget ends with the try block, before either catch traces the failure.
        const StoreWaitBudget budget(CommandStoreWait);
        work();
        return true;
    } catch (const std::exception& error) {
        ReportUnwound(error.what(), __LINE__, module);
    } catch (...) {
        ReportUnwound("Unknown exception", __LINE__, module);
    }
    return false;
}

bool RunInBackground(const CommandContext& context, std::function<void(const WorkerContext&)> run) {
    // Defaults: traced as "Control", no failure status and no gate, so any number of these can run
    // at once.
    BackgroundWork work;
    work.run = std::move(run);
    return RunInBackground(context, std::move(work));
}
