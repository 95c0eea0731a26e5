// The interface thread's side of a completed load (the main frame's WM_APP): the views take the
// new model.
#pragma once

#include "CommandContext.h"

// What the frame shows: the timeline's scroll extent becomes 41 per line plus 91 with the
// position at the origin, both views repaint, and after a navigation load the date box shows the
// new window start as "2013-04-29 09:15"; the runs asked for follow the runs shown (see
// ShowOnlyRunsOf) and the run a search found is selected (see SelectFoundRun). A completion that
// arrives once a later load has begun only repaints: the model is that load's until its own
// completion. Interface thread.
FrameUpdate LoadCompleted(const CommandContext& context, bool afterNavigation);
