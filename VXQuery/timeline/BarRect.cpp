// Bar geometry: seconds across, lines down.
#include "BarRect.h"

#include <algorithm>

namespace {

// Whole seconds of a non-negative duration, the fraction dropped.
std::int32_t WholeSeconds(const Duration& duration) {
    return static_cast<std::int32_t>(duration.total_seconds());
}

}  // namespace

Rect BarRectFor(const Time& start, const Time& end, const Time& windowStart, std::int32_t line,
                std::int32_t secondsPerPixel) {
    Rect rect;
    rect.left = WholeSeconds(start - windowStart) / secondsPerPixel;
    rect.right = WholeSeconds(end - windowStart) / secondsPerPixel;
    if (secondsPerPixel > 1) {
        rect.right = std::max(rect.right, rect.left + 1);
    }
    rect.top = LinePitch * line - 40;
    rect.bottom = LinePitch * line;
    return rect;
}

bool BarContains(const Rect& rect, std::int32_t x, std::int32_t y) {
    return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}
