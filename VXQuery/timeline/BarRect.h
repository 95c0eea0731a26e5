// The rectangle of one run on the timeline, in logical units (one per pixel across at the window's
// scale, 41 per line down): the rule that places a run's clipped times on it, and its hit-test.
#pragma once

#include "VXQuery/geometry/Rect.h"
#include "VXQuery/store/TimeWindow.h"

#include <cstdint>

// Lines are 41 units apart and bars 40 high, so every bar has a one-unit gap above it.
constexpr std::int32_t LinePitch = 41;

// The bar of a run from start to end (already clipped to window) on line (from 1): left and right
// where start and end stand in window (PixelOffset). Zoomed out, a bar is at least one pixel wide,
// so that every run shows.
Rect BarRectFor(const Time& start, const Time& end, const TimeWindow& window, std::int32_t line);

// Whether the logical point lies in rect (left and top inclusive, right and bottom exclusive).
bool BarContains(const Rect& rect, std::int32_t x, std::int32_t y);
