// The period shown: it starts where the user or a command put it and lasts one minute per 60
// pixels of the main frame's outer width, so that one pixel per second always fits the frame.
#pragma once

#include "vxshared/TimeText.h"

struct TimeWindow {
    Time start;  // not-a-date-time until the first load
    Time end;    // start plus a whole number of minutes
};

// Moves the window to start, with end = start + trunc(frameWidth / 60) minutes; returns the end.
Time SetWindowStart(TimeWindow& window, const Time& start, int frameWidth);
