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

// A run a search found, selected once its window has loaded, and the status text telling of it.
struct FoundRun {
    std::int32_t id = 0;
    std::string status;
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
    // The window as it was before the last navigation command moved it; the navigation worker
    // puts it back when the new window holds no runs.
    TimeWindow previousWindow;
    // Held by a worker from its first step to its last; the interface thread never takes it.
    std::mutex workerLock;
    std::atomic<bool> loadUnderWay{false};
    // The runs by time, read on a thread of its own, through which the drill-downs and the loads
    // read only the rows of their periods while it is current. Both threads ask it; neither waits.
    RunIndex runIndex;
    // The list of a drill-down whose periods a worker decides, and the list whose figures a
    // worker counts: shown only if no other list was asked for, and the list not emptied,
    // meanwhile. Interface thread only.
    Wanted drillDownList;
    Wanted drillDownFigures;
    // The text whose runs alone the loads keep, or none for every run. Like the window, the
    // interface thread changes it only while no load is under way; the workers read it.
    std::optional<std::string> onlyRunsOf;
    // The text searched last, the search under way, the run it found while its window loads,
    // and that run (0 for none) while its window is shown, where the next search goes on from
    // it even when the window could not show it. Interface thread only.
    std::string lastSearch;
    Wanted search;
    std::optional<FoundRun> foundRun;
    std::int32_t lastFoundRun = 0;
    // An export's worker and the store check's worker, one of each at a time.
    OneAtATime exporting;
    OneAtATime checking;

    bool LoadUnderWay() const { return loadUnderWay.load(std::memory_order_acquire); }
};

// The program's one state, on the store beside the executable (StorePath). It is created on first
// use and never destroyed: a detached worker may still run while the process exits, and must not
// find its state torn down under it.
ViewerState& TheViewer();
