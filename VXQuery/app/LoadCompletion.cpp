// Showing a completed load.
#include "LoadCompletion.h"

#include "VXQuery/timeline/TimelineScroll.h"

void LoadCompleted(const CommandContext& context, bool afterNavigation) {
    const ViewerState& state = context.state;
    if (state.layout.IsReady()) {
        context.frame.ResetTimelineScroll(TimelineExtent(state.processWindow.lineCount));
        if (afterNavigation) {
            context.frame.SetDateBoxText(ShortIsoText(state.layout.window.start));
        }
    }
    context.frame.InvalidateViews();
}
