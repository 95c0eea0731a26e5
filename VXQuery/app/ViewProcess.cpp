// The details built for the selection, and the panel window told of their scroll size.
#include "ViewProcess.h"

void ViewProcess(const CommandContext& context, DetailsPanel& panel) {
    const ViewerState& state = context.state;
    if (const std::optional<Paint::ScrollSize> size =
            ViewSelectedProcess(panel, state.layout, state.processWindow, context.inspector)) {
        context.frame.SetDetailsScrollSize(*size);
    }
}
