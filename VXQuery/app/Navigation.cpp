// Paging and jumping: the window shown is saved, the window moves, the navigation worker loads it.
#include "Navigation.h"

#include "Workers.h"
#include "VXQuery/store/WindowFilter.h"
#include "VXQuery/timeline/TimeScale.h"
#include "vxshared/StoreConnection.h"

#include <map>
#include <optional>

namespace {

FrameUpdate StepWhenReady(const CommandContext& context, unsigned key) {
    return context.state.timeline.IsReady() ? StepWindow(context, key) : FrameUpdate();
}

// What the frame shows of a move: nothing more when no worker could be started.
FrameUpdate Moved(const std::optional<FrameUpdate>& shown) {
    return shown.value_or(FrameUpdate());
}

// The start of the window to show next, or nothing for a key that does not page.
std::optional<Time> StepStart(const TimeWindow& shown, unsigned key) {
    if (key == KeyLeft) {
        return shown.start - (shown.end - shown.start);
    }
    if (key == KeyRight) {
        return shown.end;
    }
    return std::nullopt;
}

// The selected run's creation (atStart) or destruction, when it belongs to the loaded window.
// Nothing selected is 0, which no loaded run normally has.
std::optional<Time> SelectedRunTime(const ViewerState& state, bool atStart) {
    const std::map<std::int32_t, ProcessSpan>& runs = state.timeline.layout.processWindow.runMap;
    const auto run = runs.find(state.timeline.selectedProcess);
    if (run == runs.end()) {
        return std::nullopt;
    }
    return atStart ? run->second.creation : run->second.destruction;
}

FrameUpdate GoToSelectedRun(const CommandContext& context, bool atStart) {
    if (context.state.LoadUnderWay()) {
        return FrameUpdate();
    }
    const std::optional<Time> time = SelectedRunTime(context.state, atStart);
    return time ? Moved(MoveWindowTo(context, *time)) : FrameUpdate();
}

}  // namespace

FrameUpdate StepWindow(const CommandContext& context, unsigned key) {
    if (context.state.LoadUnderWay()) {
        return FrameUpdate();
    }
    const std::optional<Time> start = StepStart(context.state.timeline.window, key);
    return start ? Moved(MoveWindowTo(context, *start)) : FrameUpdate();
}

FrameUpdate Left(const CommandContext& context) {
    return StepWhenReady(context, KeyLeft);
}

FrameUpdate Right(const CommandContext& context) {
    return StepWhenReady(context, KeyRight);
}

FrameUpdate KeyDown(const CommandContext& context, unsigned key) {
    return StepWhenReady(context, key);
}

FrameUpdate GoToStart(const CommandContext& context) {
    return GoToSelectedRun(context, true);
}

FrameUpdate GoToEnd(const CommandContext& context) {
    return GoToSelectedRun(context, false);
}

std::optional<FrameUpdate> MoveWindowTo(const CommandContext& context, const Time& start) {
    const StoreWaitBudget budget(CommandStoreWait);
    ViewerState& state = context.state;
    TimeWindow& window = state.timeline.window;
    state.loads.previousWindow = window;
    return StartNavigation(
        context, BuildWindowFilter(state.store, window, start, context.frame.FrameWidth()));
}

// A window that holds no run at the new length gets the "No processes" box and stays as it was,
// at its own level, as after a page.
FrameUpdate ZoomWindow(const CommandContext& context, std::int32_t secondsPerPixel) {
    ViewerState& state = context.state;
    TimeWindow& window = state.timeline.window;
    if (state.LoadUnderWay() || window.secondsPerPixel == secondsPerPixel) {
        return FrameUpdate();
    }
    if (!state.timeline.IsReady()) {
        window.secondsPerPixel = secondsPerPixel;
        return FrameUpdate();
    }
    const StoreWaitBudget budget(CommandStoreWait);
    state.loads.previousWindow = window;
    window.secondsPerPixel = secondsPerPixel;
    return Moved(StartNavigation(
        context, BuildWindowFilter(state.store, window, window.start, context.frame.FrameWidth())));
}

FrameUpdate ZoomIn(const CommandContext& context) {
    return ZoomWindow(context, ZoomedIn(context.state.timeline.window.secondsPerPixel));
}

FrameUpdate ZoomOut(const CommandContext& context) {
    return ZoomWindow(context, ZoomedOut(context.state.timeline.window.secondsPerPixel));
}

FrameUpdate ActualSize(const CommandContext& context) {
    return ZoomWindow(context, 1);
}

std::optional<FrameUpdate> StartNavigation(const CommandContext& context,
                                           const WindowBounds& filter) {
    if (!StartLoad(context, LoadKind::Navigation, filter, context.state.loads.previousWindow)) {
        return std::nullopt;
    }
    FrameUpdate shown;
    shown.placeSplitter = true;
    return shown;
}
