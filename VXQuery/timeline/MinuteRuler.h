// The minute ruler above the details: one "H:MM" label per whole minute of the window, on the
// timeline's scale of one pixel per second from the window start; zoomed out, one label per 60
// pixels, at whole multiples of that many minutes in the day.
#pragma once

#include "PaintOperation.h"
#include "VXQuery/store/TimeWindow.h"

#include <vector>

// Every label's top.
inline constexpr std::int32_t RulerLabelTop = 10;

// Appends a label for each whole minute strictly after the window start and before its end, the
// first at x = 45 - (the start's seconds), each 60 further right: 15 pixels left of its minute.
// Zoomed out, a label for each multiple of (seconds per pixel) minutes since midnight, 15 pixels
// left of its place, and one at each midnight.
void DrawMinuteRuler(const TimeWindow& window, std::vector<Paint::Operation>& plan);
