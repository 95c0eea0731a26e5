// Bar geometry: pixels across, lines down.
#include "BarRect.h"

#include "TimeScale.h"

#include <algorithm>

// At one second a pixel a bar spans its run's whole seconds, so a run inside one clock second has
// no width (and no point of it can be hit). Zoomed out, a run of many seconds may fall within one
// pixel; it keeps that pixel, or it would vanish from the picture.
Rect BarRectFor(const Time& start, const Time& end, const TimeWindow& window, std::int32_t line) {
    Rect rect;
    rect.left = PixelOffset(window, start);
    rect.right = PixelOffset(window, end);
    if (IsZoomedOut(window)) {
        rect.right = std::max(rect.right, rect.left + 1);
    }
    rect.top = LinePitch * line - 40;
    rect.bottom = LinePitch * line;
    return rect;
}

bool BarContains(const Rect& rect, std::int32_t x, std::int32_t y) {
    return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}
