// The timeline's scale across: the zoom levels a window may take (seconds per pixel) and where a
// time stands in pixels from the window's start. The bars, the minute ruler and the frame's width
// of the timeline are all placed through PixelOffset.
#pragma once

#include "VXQuery/store/TimeWindow.h"

#include <cstdint>

// The seconds per pixel a window may show, closest first.
inline constexpr std::int32_t ZoomLevels[] = {1, 2, 5, 10, 30, 60, 120, 300};

// The level after (zoomed out) or before (zoomed in) secondsPerPixel among ZoomLevels, or the same
// at either end.
std::int32_t ZoomedOut(std::int32_t secondsPerPixel);
std::int32_t ZoomedIn(std::int32_t secondsPerPixel);

// Whether a pixel of the window stands for more than one second.
bool IsZoomedOut(const TimeWindow& window);

// Where time stands across the window: its whole seconds after the start divided by the seconds
// per pixel, rounded down; 0 while the window has no start or time is not a time.
std::int32_t PixelOffset(const TimeWindow& window, const Time& time);
