// Paging and jumping: the window shown is saved, the window moves, the navigation worker loads it.
#include "Navigation.h"

#include "Workers.h"
#include "VXQuery/store/WindowFilter.h"
#include "VXQuery/timeline/TimeScale.h"
#include "vxshared/StoreConnection.h"

#include <map>
#include <optional>

namespace {

void StepWhenReady(const CommandContext& context, unsigned key) {
    if (context.state.timeline.IsReady()) {
        StepWindow(context, key);
    }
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

void GoToSelectedRun(const CommandContext& context, bool atStart) {
    if (context.state.LoadUnderWay()) {
        return;
    }
    if (const std::optional<Time> time = SelectedRunTime(context.state, atStart)) {
        MoveWindowTo(context, *time);
    }
}

}  // namespace

void StepWindow(const CommandContext& context, unsigned key) {
    if (context.state.LoadUnderWay()) {
        return;
    }
    if (const std::optional<Time> start = StepStart(context.state.timeline.window, key)) {
        MoveWindowTo(context, *start);
    }
}

void Left(const CommandContext& context) {
    StepWhenReady(context, KeyLeft);
}

void Right(const CommandContext& context) {
    StepWhenReady(context, KeyRight);
}

void KeyDown(const CommandContext& context, unsigned key) {
    StepWhenReady(context, key);
}

void GoToStart(const CommandContext& context) {
    GoToSelectedRun(context, true);
}

void GoToEnd(const CommandContext& context) {
    GoToSelectedRun(context, false);
}

bool MoveWindowTo(const CommandContext& context, const Time& start) {
    const StoreWaitBudget budget(CommandStoreWait);
    ViewerState& state = context.state;
    TimeWindow& window = state.timeline.window;
    state.loads.previousWindow = window;
    return StartNavigation(
        context, BuildWindowFilter(state.store, window, start, context.frame.FrameWidth()));
}

// A window that holds no run at the new length gets the "No processes" box and stays as it was,
// at its own level, as after a page.
void ZoomWindow(const CommandContext& context, std::int32_t secondsPerPixel) {
    ViewerState& state = context.state;
    TimeWindow& window = state.timeline.window;
    if (state.LoadUnderWay() || window.secondsPerPixel == secondsPerPixel) {
        return;
    }
    if (!state.timeline.IsReady()) {
        window.secondsPerPixel = secondsPerPixel;
        return;
    }
    const StoreWaitBudget budget(CommandStoreWait);
    state.loads.previousWindow = window;
    window.secondsPerPixel = secondsPerPixel;
    StartNavigation(
        context, BuildWindowFilter(state.store, window, window.start, context.frame.FrameWidth()));
}

void ZoomIn(const CommandContext& context) {
    ZoomWindow(context, ZoomedIn(context.state.timeline.window.secondsPerPixel));
}

void ZoomOut(const CommandContext& context) {
    ZoomWindow(context, ZoomedOut(context.state.timeline.window.secondsPerPixel));
}

void ActualSize(const CommandContext& context) {
    ZoomWindow(context, 1);
}

bool StartNavigation(const CommandContext& context, const WindowBounds& filter) {
    if (!StartLoad(context, LoadKind::Navigation, filter, context.state.loads.previousWindow)) {
        return false;
    }
    context.frame.PlaceSplitter();
    return true;
}
