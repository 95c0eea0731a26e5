// What the commands and the workers act on. The frame hands a command all of it; a worker gets
// only the part that lives as long as the process, never the frame.
#pragma once

#include "FramePort.h"
#include "ShellPort.h"
#include "ViewerState.h"
#include "VXQuery/inspect/ExecutableInspector.h"

// A worker's share: each of these outlives any worker, down to the exit of the process.
struct WorkerContext {
    ViewerState& state;
    ShellPort& shell;
    ExecutableInspector& inspector;
};

// A command's share, on the interface thread.
struct CommandContext {
    ViewerState& state;
    ShellPort& shell;
    FramePort& frame;
    ExecutableInspector& inspector;

    WorkerContext ForWorker() const { return WorkerContext{state, shell, inspector}; }
};
