// The details built for the selection, and the panel window told of their scroll size.
#include "ViewProcess.h"

#include "vxshared/StoreConnection.h"

void ViewProcess(const CommandContext& context, DetailsPanel& panel) {
    const StoreWaitBudget budget(CommandStoreWait);
    ViewerState& state = context.state;
    if (const std::optional<Paint::ScrollSize> size = ViewSelectedProcess(
            panel, state.layout, state.processWindow, context.inspector, state.runIndex)) {
        context.frame.SetDetailsScrollSize(*size);
    }
}
