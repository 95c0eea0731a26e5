// The details built for the selection, and the panel window told of their scroll size. A total
// run time the run index cannot give at once (while it reads the store) is summed on a worker,
// which puts it in the text when it has it.
#include "ViewProcess.h"

#include "Background.h"
#include "VXQuery/store/DurationSummary.h"
#include "vxshared/StoreConnection.h"

namespace {

void SumTotalOnWorker(const WorkerContext& worker, DetailsPanel& panel,
                      const PendingTotal& pending) {
    const std::string total =
        DurationSummary(pending.crc, worker.state.runIndex, RunIndex::WorkerWait);
    PostAnswer(worker, {}, [&panel, pending, total](const CommandContext&) {
        FrameUpdate shown;
        shown.repaintViews = TakeTotal(panel, pending, total);
        return shown;
    });
}

}  // namespace

FrameUpdate ViewProcess(const CommandContext& context, DetailsPanel& panel) {
    const StoreWaitBudget budget(CommandStoreWait);
    ViewerState& state = context.state;
    const std::optional<PixelSize> size =
        ViewSelectedProcess(panel, state.timeline, context.inspector, state.runIndex);
    FrameUpdate shown;
    if (!size) {
        return shown;
    }
    shown.detailsScrollSize = size;
    if (panel.pendingTotal) {
        const PendingTotal pending = *panel.pendingTotal;
        if (!RunInBackground(context, [&panel, pending](const WorkerContext& worker) {
                SumTotalOnWorker(worker, panel, pending);
            })) {
            TakeTotal(panel, pending, DurationSummary(state.store, pending.crc));
        }
    }
    return shown;
}
