// Showing a completed load.
#include "LoadCompletion.h"

#include "FindCommand.h"
#include "VXQuery/timeline/TimelineScroll.h"

namespace {

// A load that kept no run leaves the runs shown before it: the runs of a text, or every run,
// whatever the load was asked to keep. What is asked from now on is what is shown.
void FollowLoadedRuns(const CommandContext& context) {
    ViewerState& state = context.state;
    const std::optional<std::string>& loaded = state.timeline.layout.processWindow.loadedPathText;
    if (state.loads.onlyRunsOf != loaded) {
        state.loads.onlyRunsOf = loaded;
        context.frame.ShowOnlyMatchingChecked(state.loads.onlyRunsOf.has_value());
    }
}

}  // namespace

void LoadCompleted(const CommandContext& context, bool afterNavigation) {
    ViewerState& state = context.state;
    const TimelineSession& timeline = state.timeline;
    if (timeline.IsReady()) {
        context.frame.ResetTimelineScroll(TimelineExtent(timeline.layout.processWindow.lineCount));
        if (afterNavigation) {
            context.frame.SetDateBoxText(ShortIsoText(timeline.window.start));
        }
        FollowLoadedRuns(context);
        SelectFoundRun(context);
    }
    context.frame.InvalidateViews();
}
