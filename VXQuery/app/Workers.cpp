// The loading workers and their start. The order of the steps is what keeps the interface thread's
// reads apart from the worker's writes: see ViewerState.
#include "Workers.h"

#include "Background.h"
#include "VXQuery/timeline/WindowLoad.h"
#include "vxshared/TraceLog.h"

#include <mutex>
#include <optional>
#include <utility>

namespace {

const char Module[] = "Control";

// The mark of the load ends when the worker leaves, however it leaves, and after its lock is
// released: nothing the worker does may follow it.
class LoadMarkEnd {
  public:
    explicit LoadMarkEnd(ViewerState& state) : state_(state) {}
    ~LoadMarkEnd() { state_.loadUnderWay.store(false, std::memory_order_release); }
    LoadMarkEnd(const LoadMarkEnd&) = delete;
    LoadMarkEnd& operator=(const LoadMarkEnd&) = delete;

  private:
    ViewerState& state_;
};

// Once the new window is known to hold runs, the model shown is let go before the new one is
// built: nothing reads it while ready is clear, and the build takes its memory straight back. Let
// go only after the build, a model of thousands of bars leaves the allocator its pieces to merge at
// the next load, which costs a zoomed-out load a tenth more time.
void LetGo(TimelineSession& timeline) {
    timeline.layout = TimelineLayout();
}

// The new model takes the place of the one shown in one step, while ready is clear.
void HandOver(TimelineSession& timeline, TimelineLayout&& loaded) {
    timeline.layout = std::move(loaded);
    timeline.SetReady(true);
}

void LoadAfterNavigation(const WorkerContext& context, const WindowRequest& request) {
    ViewerState& state = context.state;
    TimelineSession& timeline = state.timeline;
    std::lock_guard<std::mutex> hold(state.workerLock);
    timeline.SetReady(false);
    std::optional<TimelineLayout> loaded =
        LoadTimeline(RunSource(state.runIndex), request, timeline.caches, context.inspector,
                     context.shell, [&context, &timeline] {
                         ShowStatus(context.shell, "Working...");
                         LetGo(timeline);
                     });
    if (loaded) {
        HandOver(timeline, std::move(*loaded));
        context.shell.PostLoadCompleted(true);
        return;
    }
    // The load changed nothing, so the model still shows the previous window once it is back.
    // A view that painted while ready was clear shows nothing, so the completion is posted as
    // after a typed jump, which repaints and leaves the date box alone.
    context.shell.ShowMessage("There are no processes to be shown in the next period",
                              "No processes");
    timeline.window = state.loads.previousWindow;
    timeline.SetReady(true);
    context.shell.PostLoadCompleted(false);
}

void LoadTypedJump(const WorkerContext& context, const WindowRequest& request) {
    ViewerState& state = context.state;
    TimelineSession& timeline = state.timeline;
    std::lock_guard<std::mutex> hold(state.workerLock);
    ShowStatus(context.shell, "Working...");
    timeline.SetReady(false);
    std::optional<TimelineLayout> loaded =
        LoadTimeline(RunSource(state.runIndex), request, timeline.caches, context.inspector,
                     context.shell, [&timeline] { LetGo(timeline); });
    if (loaded) {
        HandOver(timeline, std::move(*loaded));
        context.shell.PostLoadCompleted(false);
        return;
    }
    // The views still show the window before the jump; the completion has them repaint empty.
    ShowStatus(context.shell, "No results.");
    context.shell.PostLoadCompleted(false);
}

void RunWorker(const WorkerContext& context, const WindowRequest& request,
               void (*load)(const WorkerContext&, const WindowRequest&)) noexcept {
    const LoadMarkEnd markEnd(context.state);
    RunGuarded([&context, &request, load] { load(context, request); }, Module);
}

}  // namespace

bool StartLoad(const CommandContext& context, LoadKind kind, const WindowBounds& filter,
               const TimeWindow& shownBefore) {
    ViewerState& state = context.state;
    TimelineSession& timeline = state.timeline;
    const bool wasReady = timeline.IsReady();
    timeline.SetReady(false);
    state.loadUnderWay.store(true, std::memory_order_release);
    const WorkerContext worker = context.ForWorker();
    const WindowRequest request{timeline.window, filter, state.loads.onlyRunsOf};
    const auto procedure = kind == LoadKind::Navigation ? NavigationWorker : QueryWorker;
    if (context.frame.StartWorker([worker, request, procedure] { procedure(worker, request); })) {
        return true;
    }
    timeline.window = shownBefore;
    timeline.SetReady(wasReady);
    state.loadUnderWay.store(false, std::memory_order_release);
    WriteTrace("Could not start a worker", __LINE__, Module);
    ShowStatus(context.shell, "Could not start loading.");
    return false;
}

void NavigationWorker(WorkerContext context, const WindowRequest& request) {
    RunWorker(context, request, LoadAfterNavigation);
}

void QueryWorker(WorkerContext context, const WindowRequest& request) {
    RunWorker(context, request, LoadTypedJump);
}
