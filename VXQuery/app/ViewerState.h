// The state the interface thread and the loading workers share for the whole run of the program:
// the store they read, the timeline (the window, its model and the selection), the window to fall
// back on, the lock that serialises the workers and the mark of a load under way.
#pragma once

#include "Wanted.h"
#include "VXQuery/store/RunIndex.h"
#include "VXQuery/store/TimeWindow.h"
#include "VXQuery/timeline/TimelineSession.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

// What the interface thread sets for the loads: like the window, changed only while no load is
// under way, and read by the workers.
struct LoadInputs {
    // The window as it was before the last navigation command moved it; the navigation worker
    // puts it back when the new window holds no runs.
    TimeWindow previousWindow;
    // The text whose runs alone the loads keep, or none for every run.
    std::optional<std::string> onlyRunsOf;
};

// The drill-down's list and figures decided on workers. Interface thread only.
struct DrillDownAnswers {
    Wanted list;     // the list whose periods a worker decides
    Wanted figures;  // the list whose figures a worker counts
};

// A run a search found, selected once its window has loaded, and the status text telling of it.
struct FoundRun {
    std::int32_t id = 0;
    std::string status;
};

// Find Next and Find Previous. Interface thread only.
struct SearchState {
    std::string lastText;           // the text searched last
    Wanted answer;                  // the search under way
    std::optional<FoundRun> found;  // the run found, while its window loads
    // That run (0 for none) while its window is shown, where the next search goes on from it
    // even when the window could not show it.
    std::int32_t lastFound = 0;
};

// The Tools menu's workers, one of each at a time: taken by the interface thread as it starts
// one, let go by the worker.
struct ToolsWork {
    OneAtATime exporting;
    OneAtATime checking;
};

// How the two threads stay apart: the interface thread reads the model only while the timeline is
// ready, and moves the time window or starts a worker only while no load is under way. Before it
// starts a worker it clears ready and sets the mark, so it never sees ready again until the
// worker has put its model in place; the worker clears the mark as its very last step.
struct ViewerState {
    explicit ViewerState(Store viewed);

    // The store every command and load reads, and whose user list the User dialog keeps.
    const Store store;
    TimelineSession timeline;
    LoadInputs loads;
    // Held by a worker from its first step to its last; the interface thread never takes it.
    std::mutex workerLock;
    std::atomic<bool> loadUnderWay{false};
    // The runs by time, read on a thread of its own, through which the drill-downs and the loads
    // read only the rows of their periods while it is current. Both threads ask it; neither waits.
    RunIndex runIndex;
    DrillDownAnswers drillDown;
    SearchState search;
    ToolsWork tools;

    bool LoadUnderWay() const { return loadUnderWay.load(std::memory_order_acquire); }
};

// The program's one state, on the store beside the executable (StorePath). It is created on first
// use and never destroyed: a detached worker may still run while the process exits, and must not
// find its state torn down under it.
ViewerState& TheViewer();
