// Loading a window away from the interface thread: how a load is started, and the two worker
// procedures that load the runs, build the model and hand it over through the ready flag and the
// completion message.
#pragma once

#include "CommandContext.h"
#include "VXQuery/store/WindowFilter.h"
#include "VXQuery/timeline/WindowLoad.h"

enum class LoadKind {
    Navigation,  // Left, Right, the arrow keys, Go to Start, Go to End
    TypedJump,   // Query with a date and a time
};

// Starts the worker of kind for filter, the timeline's window (already moved) and the runs asked
// for (ViewerState::loads). Interface thread, only while no load is under way: it clears
// ready and marks a load under way before the worker exists. When no worker can be started,
// shownBefore becomes the time window again, ready gets back its value, the mark ends, the
// failure is reported (Control) and shown in the status bar; the result is then false.
bool StartLoad(const CommandContext& context, LoadKind kind, const WindowBounds& filter,
               const TimeWindow& shownBefore);

// Thread procedures, serialised by the worker lock; each loads the model of request
// (LoadTimeline) and, when the window holds runs, puts it in place of the one shown. When the new
// window holds no runs, NavigationWorker shows the "No processes" box, puts the previous window
// back with the old model ready again and posts the completion of a typed jump, which repaints
// the views and leaves the date box alone; QueryWorker shows "No results.", leaves ready clear and
// posts its completion all the same, so that the views repaint empty. No exception leaves either:
// it is reported (Control), the lock is released and ready stays clear. The last step of both
// ends the mark of the load.
void NavigationWorker(WorkerContext context, const WindowRequest& request);
void QueryWorker(WorkerContext context, const WindowRequest& request);
