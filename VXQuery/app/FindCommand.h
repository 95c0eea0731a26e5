// Finding a program's runs across the whole store, and keeping the window to them: Next and
// Previous search from the selected run, the window shown or the store's beginning, in creation
// order with ties by ID as the report tool's find does; the window that begins where the run found
// began loads as Go to Start loads it, and the run's bar is selected. Interface thread.
#pragma once

#include "CommandContext.h"
#include "VXQuery/store/RunSearch.h"

#include <optional>
#include <string>

// What Next (backwards false) or Previous looks for from where the view stands: after (before)
// the selected run of the loaded window, or the run found last while its window is shown; with
// neither, at or after (before) the window's start; with no window loaded, from the store's
// beginning (end). One run.
RunSearch SearchFrom(const ViewerState& state, const std::string& text, bool backwards);

// Next or Previous for text, which becomes the text searched last; with onlyMatching the window
// of the run found is kept to the runs of text. The search runs on a worker; the status bar then
// names the run found, or says "No more runs of "text".". Nothing for an empty text, or while a
// load or another search is under way.
void FindRun(const CommandContext& context, const std::string& text, bool backwards,
             bool onlyMatching);

// Find Next and Find Previous for the text searched last, kept to it while the window is; false
// when nothing was searched yet.
bool FindAgain(const CommandContext& context, bool backwards);

// Keeps the loads to the runs whose path holds text, or to every run for nothing or an empty
// text, and loads the window shown anew when one is shown. Nothing, changing nothing, while a
// load is under way.
std::optional<FrameUpdate> ShowOnlyRunsOf(const CommandContext& context,
                                          const std::optional<std::string>& text);

// A completed load with ready set: selects the run found, when the load holds its bar, has the
// frame reveal the bar and names the run in the status bar. A load that no search asked for ends
// the search's hold on the window.
void SelectFoundRun(const CommandContext& context, FrameUpdate& shown);
