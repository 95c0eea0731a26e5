// Showing a completed load.
#include "LoadCompletion.h"

#include "FindCommand.h"
#include "VXQuery/timeline/TimelineScroll.h"

namespace {

// A load that kept no run leaves the runs shown before it: the runs of a text, or every run,
// whatever the load was asked to keep. What is asked from now on is what is shown.
void FollowLoadedRuns(ViewerState& state, FrameUpdate& shown) {
    const std::optional<std::string>& loaded = state.timeline.layout.processWindow.loadedPathText;
    if (state.loads.onlyRunsOf != loaded) {
        state.loads.onlyRunsOf = loaded;
        shown.onlyMatchingChecked = loaded.has_value();
    }
}

}  // namespace

FrameUpdate LoadCompleted(const CommandContext& context, bool afterNavigation) {
    ViewerState& state = context.state;
    const TimelineSession& timeline = state.timeline;
    FrameUpdate shown;
    shown.repaintViews = true;
    if (timeline.IsReady()) {
        shown.timelineHeight = TimelineExtent(timeline.layout.processWindow.lineCount);
        if (afterNavigation) {
            shown.dateBoxText = ShortIsoText(timeline.window.start);
        }
        FollowLoadedRuns(state, shown);
        SelectFoundRun(context, shown);
    }
    return shown;
}
