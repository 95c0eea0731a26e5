// The period shown: it starts where the user or a command put it and lasts one minute per 60
// pixels of the main frame's outer width at one second per pixel, so that the window always fits
// the frame; zoomed out, each pixel stands for more seconds and the window lasts as much longer.
#pragma once

#include "vxshared/TimeText.h"

#include <cstdint>

// The zoom level is kept with the window because it sets the window's length in time, which the
// store's filter selects by; where a time stands in pixels is the timeline's (timeline/TimeScale).
struct TimeWindow {
    Time start;                        // not-a-date-time until the first load
    Time end;                          // start plus a whole number of minutes
    std::int32_t secondsPerPixel = 1;  // the zoom level
};

// Moves the window to start, with end = start + trunc(frameWidth / 60) minutes times the seconds
// per pixel; returns the end.
Time SetWindowStart(TimeWindow& window, const Time& start, int frameWidth);
