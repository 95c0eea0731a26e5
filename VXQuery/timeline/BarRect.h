// The rectangle of one run on the timeline, in logical units (one per second across, 41 per
// line down), and the rule that places a run's clipped times on it.
#pragma once

#include "vxshared/TimeText.h"

#include <cstdint>

// Left and top inclusive, right and bottom exclusive, as for any filled rectangle.
struct BarRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const BarRect& other) const {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
    bool operator!=(const BarRect& other) const { return !(*this == other); }
};

// Lines are 41 units apart and bars 40 high, so every bar has a one-unit gap above it.
constexpr std::int32_t LinePitch = 41;

// The bar of a run from start to end (already clipped to the window) on line (from 1): whole
// seconds since windowStart across, fractions of a second dropped.
BarRect BarRectFor(const Time& start, const Time& end, const Time& windowStart, std::int32_t line);

// Whether the logical point lies in rect (left and top inclusive, right and bottom exclusive).
bool BarContains(const BarRect& rect, std::int32_t x, std::int32_t y);
