// The details built for the selection, and the panel window told of their scroll size. A total
// run time the run index cannot give at once (while it reads the store) is summed on a worker,
// which puts it in the text when it has it.
#include "ViewProcess.h"

#include "VXQuery/store/DurationSummary.h"
#include "vxshared/StoreConnection.h"
#include "vxshared/TraceLog.h"

namespace {

void SumTotalOnWorker(const WorkerContext& context, DetailsPanel& panel,
                      const PendingTotal& pending) {
    try {
        const StoreWaitBudget budget(CommandStoreWait);
        const std::string total =
            DurationSummary(pending.crc, context.state.runIndex, RunIndex::WorkerWait);
        context.shell.PostToInterface([&panel, pending, total](FramePort& frame) {
            if (TakeTotal(panel, pending, total)) {
                frame.InvalidateViews();
            }
        });
    } catch (const std::exception& error) {
        WriteTrace(error.what(), __LINE__, "Control");
    }
}

}  // namespace

void ViewProcess(const CommandContext& context, DetailsPanel& panel) {
    const StoreWaitBudget budget(CommandStoreWait);
    ViewerState& state = context.state;
    const std::optional<PixelSize> size =
        ViewSelectedProcess(panel, state.timeline, context.inspector, state.runIndex);
    if (!size) {
        return;
    }
    context.frame.SetDetailsScrollSize(*size);
    if (panel.pendingTotal) {
        const PendingTotal pending = *panel.pendingTotal;
        const WorkerContext worker = context.ForWorker();
        if (!context.frame.StartWorker(
                [worker, &panel, pending] { SumTotalOnWorker(worker, panel, pending); })) {
            TakeTotal(panel, pending, DurationSummary(state.store, pending.crc));
        }
    }
}
