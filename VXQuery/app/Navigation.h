// The commands that page through time or jump to where the selected run began or ended: each
// moves the time window, then the navigation worker loads the new one. All run on the interface
// thread, and none does anything while a load is under way.
#pragma once

#include "CommandContext.h"
#include "VXQuery/store/WindowFilter.h"

// The virtual-key codes of the arrow keys that page.
inline constexpr unsigned KeyLeft = 37;
inline constexpr unsigned KeyRight = 39;

// KeyLeft moves the window back by its length, KeyRight forward by its length; any other key does
// nothing. The window shown is kept as the previous window first.
void StepWindow(const CommandContext& context, unsigned key);

// Left (40071), Right (40070) and the frame's WM_KEYDOWN: a step while the model is ready.
void Left(const CommandContext& context);
void Right(const CommandContext& context);
void KeyDown(const CommandContext& context, unsigned key);

// Go to Start (40075) and Go to End (40074): the window that begins where the selected run began
// or ended. Nothing when no run is selected or the selection is not in the loaded window.
void GoToStart(const CommandContext& context);
void GoToEnd(const CommandContext& context);

// Keeps the window shown as the previous window and loads the one that begins at start, as Go to
// Start loads it; false when no worker could be started.
bool MoveWindowTo(const CommandContext& context, const Time& start);

// Zoom In, Zoom Out and Actual Size: the window keeps its start and takes the length of
// secondsPerPixel (one of ZoomLevels), loaded as the navigation loads a page, or, with no window
// loaded, the next load takes it. Nothing while a load is under way.
void ZoomWindow(const CommandContext& context, std::int32_t secondsPerPixel);
void ZoomIn(const CommandContext& context);
void ZoomOut(const CommandContext& context);
void ActualSize(const CommandContext& context);

// Hands filter to a new navigation worker and places the splitter; false when no worker could be
// started.
bool StartNavigation(const CommandContext& context, const WindowBounds& filter);
