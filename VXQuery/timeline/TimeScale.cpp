// Stepping through the zoom levels, and times turned into pixels.
#include "TimeScale.h"

#include <algorithm>
#include <iterator>

// Upper bound finds the first level strictly above secondsPerPixel, so a value between levels also
// steps out: 5 gives 10, 7 gives 10, 300 stays 300.
std::int32_t ZoomedOut(std::int32_t secondsPerPixel) {
    const auto next =
        std::upper_bound(std::begin(ZoomLevels), std::end(ZoomLevels), secondsPerPixel);
    return next == std::end(ZoomLevels) ? secondsPerPixel : *next;
}

// Lower bound finds the first level at or above secondsPerPixel, and the one before it is the step
// in: 5 gives 2, 7 gives 5, 1 stays 1.
std::int32_t ZoomedIn(std::int32_t secondsPerPixel) {
    const auto at = std::lower_bound(std::begin(ZoomLevels), std::end(ZoomLevels), secondsPerPixel);
    return at == std::begin(ZoomLevels) ? secondsPerPixel : *std::prev(at);
}

bool IsZoomedOut(const TimeWindow& window) {
    return window.secondsPerPixel > 1;
}

std::int32_t PixelOffset(const TimeWindow& window, const Time& time) {
    if (window.start.is_special() || time.is_special()) {
        return 0;
    }
    // For example, 125 seconds after the start at 60 seconds per pixel gives pixel 2.
    return static_cast<std::int32_t>((time - window.start).total_seconds() /
                                     window.secondsPerPixel);
}
