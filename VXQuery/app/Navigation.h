// The commands that page through time or jump to where the selected run began or ended: each
// moves the time window, then the navigation worker loads the new one, and the frame places its
// splitter. All run on the interface thread, and none does anything while a load is under way.
#pragma once

#include "CommandContext.h"
#include "VXQuery/store/WindowFilter.h"

#include <optional>

// The virtual-key codes of the arrow keys that page.
inline constexpr unsigned KeyLeft = 37;
inline constexpr unsigned KeyRight = 39;

// KeyLeft moves the window back by its length, KeyRight forward by its length; any other key does
// nothing. The window shown is kept as the previous window first.
FrameUpdate StepWindow(const CommandContext& context, unsigned key);

// Left (40071), Right (40070) and the frame's WM_KEYDOWN: a step while the model is ready.
FrameUpdate Left(const CommandContext& context);
FrameUpdate Right(const CommandContext& context);
FrameUpdate KeyDown(const CommandContext& context, unsigned key);

// Go to Start (40075) and Go to End (40074): the window that begins where the selected run began
// or ended. Nothing when no run is selected or the selection is not in the loaded window.
FrameUpdate GoToStart(const CommandContext& context);
FrameUpdate GoToEnd(const CommandContext& context);

// Keeps the window shown as the previous window and loads the one that begins at start, as Go to
// Start loads it; nothing when no worker could be started.
std::optional<FrameUpdate> MoveWindowTo(const CommandContext& context, const Time& start);

// Zoom In, Zoom Out and Actual Size: the window keeps its start and takes the length of
// secondsPerPixel (one of ZoomLevels), loaded as the navigation loads a page, or, with no window
// loaded, the next load takes it. Nothing while a load is under way.
FrameUpdate ZoomWindow(const CommandContext& context, std::int32_t secondsPerPixel);
FrameUpdate ZoomIn(const CommandContext& context);
FrameUpdate ZoomOut(const CommandContext& context);
FrameUpdate ActualSize(const CommandContext& context);

// Hands filter to a new navigation worker and has the frame place the splitter; nothing when no
// worker could be started.
std::optional<FrameUpdate> StartNavigation(const CommandContext& context,
                                           const WindowBounds& filter);
