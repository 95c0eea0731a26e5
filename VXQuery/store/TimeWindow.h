// The period shown: it starts where the user or a command put it and lasts one minute per 60
// pixels of the main frame's outer width at one second per pixel, so that the window always fits
// the frame; zoomed out, each pixel stands for more seconds and the window lasts as much longer.
#pragma once

#include "vxshared/TimeText.h"

#include <cstdint>

struct TimeWindow {
    Time start;                        // not-a-date-time until the first load
    Time end;                          // start plus a whole number of minutes
    std::int32_t secondsPerPixel = 1;  // one of ZoomLevels
};

// Moves the window to start, with end = start + trunc(frameWidth / 60) minutes times the seconds
// per pixel; returns the end.
Time SetWindowStart(TimeWindow& window, const Time& start, int frameWidth);

// Where time stands across the window: its whole seconds after the start divided by the seconds
// per pixel, rounded down; 0 while the window has no start or end.
std::int32_t PixelOffset(const TimeWindow& window, const Time& time);

// The seconds per pixel a window may show, closest first.
inline constexpr std::int32_t ZoomLevels[] = {1, 2, 5, 10, 30, 60, 120, 300};

// The level after (zoomed out) or before (zoomed in) secondsPerPixel among ZoomLevels, or the same
// at either end.
std::int32_t ZoomedOut(std::int32_t secondsPerPixel);
std::int32_t ZoomedIn(std::int32_t secondsPerPixel);
