// The search reads the whole store, which at millions of runs takes most of a second, so it runs
// on a worker; what it found comes back through the interface thread's queue.
#include "FindCommand.h"

#include "Background.h"
#include "Navigation.h"
#include "vxshared/FileName.h"
#include "vxshared/SqlErrorCapture.h"
#include "vxshared/TraceLog.h"

#include <exception>
#include <map>
#include <vector>

namespace {

// Tag that WriteTrace records with each trace line written from this file.
const char Module[] = "Control";

// Either part may be set. ShowAnswer checks failure first, so a store error hides a run that was
// still found.
struct SearchAnswer {
    std::optional<SpanRun> run;
    std::optional<std::string> failure;
};

// The capture is made before the query so that it collects any SQL error raised during it. A
// caught exception is traced and its text kept, but a captured SQL error replaces that text.
// SearchFrom asks for one run, so front() is that run.
SearchAnswer Search(const Store& store, const RunSearch& search) {
    SqlErrorCapture failure;
    SearchAnswer answer;
    try {
        const std::vector<SpanRun> runs = FindRunsInSteps(store, search);
        if (!runs.empty()) {
            answer.run = runs.front();
        }
    } catch (const std::exception& error) {
        WriteTrace(error.what(), __LINE__, Module);
        answer.failure = error.what();
    }
    if (failure.First()) {
        answer.failure = failure.First();
    }
    return answer;
}

// An empty text counts as no filter: "" gives nothing, "abc" stays "abc".
std::optional<std::string> OnlyRunsText(const std::optional<std::string>& text) {
    return text && !text->empty() ? text : std::nullopt;
}

// The window of the run found loads unless the user moved meanwhile; the filter changes with it,
// so that a search that finds nothing leaves everything as it was.
FrameUpdate ShowAnswer(const CommandContext& context, const RunSearch& search, bool onlyMatching,
                       const SearchAnswer& answer) {
    ViewerState& state = context.state;
    if (answer.failure) {
        ShowStatus(context.shell, "The runs could not be read: " + *answer.failure);
        return FrameUpdate();
    }
    if (!answer.run) {
        ShowStatus(context.shell, "No more runs of \"" + search.text + "\".");
        return FrameUpdate();
    }
    // A load begun while the worker searched wins: the answer is dropped and the filter and
    // selection stay as they were.
    if (state.LoadUnderWay()) {
        return FrameUpdate();
    }
    state.loads.onlyRunsOf = onlyMatching ? OnlyRunsText(search.text) : std::nullopt;
    // Stored before the load starts, so that SelectFoundRun picks it up when that load completes.
    state.search.found =
        FoundRun{static_cast<std::int32_t>(answer.run->id),
                 "Found " + FileNameOf(answer.run->path) + " at " + IsoText(answer.run->start)};
    const std::optional<FrameUpdate> shown = MoveWindowTo(context, answer.run->start);
    // No worker started, so no completion will ever consume the found run; dropping it keeps a
    // later, unrelated load from selecting it.
    if (!shown) {
        state.search.found.reset();
    }
    return shown.value_or(FrameUpdate());
}

// Runs on the worker. The search, flag and answer are captured by value because ShowAnswer runs
// later, on the interface thread, through PostAnswer.
void SearchOnWorker(const WorkerContext& worker, const RunSearch& search, bool onlyMatching,
                    const Claim& claim) {
    const SearchAnswer answer = Search(worker.state.store, search);
    PostAnswer(worker, claim, [search, onlyMatching, answer](const CommandContext& context) {
        return ShowAnswer(context, search, onlyMatching, answer);
    });
}

}  // namespace

RunSearch SearchFrom(const ViewerState& state, const std::string& text, bool backwards) {
    RunSearch search;
    search.text = text;
    search.backwards = backwards;
    // Only the first match is used, whatever the direction.
    search.limit = 1;
    const TimelineSession& timeline = state.timeline;
    if (!timeline.IsReady()) {
        return search;
    }
    // selectedProcess is 0 when nothing is selected, which normally matches no loaded run, so the
    // lastFound branch follows.
    if (timeline.layout.processWindow.runMap.count(timeline.selectedProcess) > 0) {
        search.fromRun = timeline.selectedProcess;
    } else if (state.search.lastFound != 0) {
        search.fromRun = state.search.lastFound;
    } else {
        search.time = IsoText(timeline.window.start);
        // Forward includes a run starting exactly at the window start (for example 10:00:00 from a
        // 10:00 window); backward looks strictly before it.
        search.atTime = !backwards;
    }
    return search;
}

void FindRun(const CommandContext& context, const std::string& text, bool backwards,
             bool onlyMatching) {
    ViewerState& state = context.state;
    // The Asked() check allows only one search in flight; its claim is released by the posted
    // answer.
    if (text.empty() || state.LoadUnderWay() || state.search.answer.Asked()) {
        return;
    }
    state.search.lastText = text;
    const RunSearch search = SearchFrom(state, text, backwards);
    const Claim claim = AskFor(state.search.answer);
    ShowStatus(context.shell, "Searching...");
    if (!RunInBackground(context, [search, onlyMatching, claim](const WorkerContext& worker) {
            SearchOnWorker(worker, search, onlyMatching, claim);
        })) {
        // Releases the claim so that a later Find is not blocked forever by a worker that never
        // ran.
        state.search.answer.Drop();
        WriteTrace("Could not start a worker", __LINE__, Module);
        ShowStatus(context.shell, "Could not start searching.");
    }
}

bool FindAgain(const CommandContext& context, bool backwards) {
    const ViewerState& state = context.state;
    if (state.search.lastText.empty()) {
        return false;
    }
    // The repeat keeps the window filtered exactly when a filter is active now.
    FindRun(context, state.search.lastText, backwards, state.loads.onlyRunsOf.has_value());
    return true;
}

std::optional<FrameUpdate> ShowOnlyRunsOf(const CommandContext& context,
                                          const std::optional<std::string>& text) {
    ViewerState& state = context.state;
    if (state.LoadUnderWay()) {
        return std::nullopt;
    }
    const std::optional<std::string> only = OnlyRunsText(text);
    // Compared after normalizing, so switching from nothing to "" is no change and starts no load.
    const bool changed = only != state.loads.onlyRunsOf;
    state.loads.onlyRunsOf = only;
    // With no window ready, the filter is only stored for the next load.
    if (!changed || !state.timeline.IsReady()) {
        return FrameUpdate();
    }
    return MoveWindowTo(context, state.timeline.window.start).value_or(FrameUpdate());
}

// A window that begins where a run began holds it unless the run began on the second exactly and
// outlasts the window: the window's filter keeps runs that begin after its start. The search
// then goes on from that run, with no bar selected.
void SelectFoundRun(const CommandContext& context, FrameUpdate& shown) {
    ViewerState& state = context.state;
    // Cleared on every completed load. A load that no search asked for therefore makes SearchFrom
    // fall back to the window start.
    state.search.lastFound = 0;
    if (!state.search.found) {
        return;
    }
    // Moved out and reset, so each found run is selected by one completion only.
    const FoundRun found = std::move(*state.search.found);
    state.search.found.reset();
    state.search.lastFound = found.id;
    const std::map<std::int32_t, Rect>& bars = state.timeline.layout.bars;
    const auto bar = bars.find(found.id);
    if (bar == bars.end()) {
        // Nothing is selected, so the next search continues from lastFound instead.
        state.timeline.selectedProcess = 0;
    } else {
        state.timeline.selectedProcess = found.id;
        shown.revealBar = bar->second;
    }
    ShowStatus(context.shell, found.status);
}
