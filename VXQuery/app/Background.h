// One way for a command to have work done away from the interface thread, so that a store a
// writer holds, a whole-store read or a server that does not answer never holds the window: the
// worker reads within one command's store wait budget, hands what it found to the interface
// thread, which shows it only while it is still wanted, and nothing it throws leaves it.
#pragma once

#include "CommandContext.h"
#include "Wanted.h"

#include <functional>
#include <string>

// An answer's claim to be shown: the ticket it was asked for with. No claim: always shown.
struct Claim {
    Wanted* wanted = nullptr;
    Wanted::Ticket ticket = 0;
};

// Asks wanted for a new ticket.
Claim AskFor(Wanted& wanted);

// What the interface thread does with an answer, with the frame of its own moment, and what the
// frame then shows.
using OnInterface = std::function<FrameUpdate(const CommandContext&)>;

// Has show run on the interface thread after what was posted before, unless claim is no longer
// wanted by then. Any thread.
void PostAnswer(const WorkerContext& worker, const Claim& claim, OnInterface show);

struct BackgroundWork {
    // Runs on the worker; posts its answers with PostAnswer.
    std::function<void(const WorkerContext&)> run;
    // Shown in the status bar when run throws, after the trace; nothing for "".
    std::string failureStatus;
    // The trace module that reports what run throws.
    const char* module = "Control";
    // Let go once run has ended however it ended, or at once when no worker starts.
    OneAtATime* held = nullptr;
};

// Starts a worker for work; false when none could be started, and run then never runs.
// Interface thread.
bool RunInBackground(const CommandContext& context, BackgroundWork work);
// The same for work traced as Control, whose failure shows nothing, and of which any number run.
bool RunInBackground(const CommandContext& context, std::function<void(const WorkerContext&)> run);

// Runs work within one command's store wait budget and traces what it throws as module; false
// when it threw. Any thread.
bool RunGuarded(const std::function<void()>& work, const char* module) noexcept;
