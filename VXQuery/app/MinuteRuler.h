// The minute ruler above the details: one "H:MM" label per whole minute of the window, on the
// timeline's scale of one pixel per second from the window start.
#pragma once

#include "VXQuery/store/TimeWindow.h"
#include "VXQuery/timeline/PaintOperation.h"

#include <vector>

// Every label's top.
inline constexpr std::int32_t RulerLabelTop = 10;

// Appends a label for each whole minute strictly after the window start and before its end, the
// first at x = 45 - (the start's seconds), each 60 further right: 15 pixels left of its minute.
void DrawMinuteRuler(const TimeWindow& window, std::vector<Paint::Operation>& plan);
