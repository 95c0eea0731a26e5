// Moving the period shown: its length follows the frame's width, one minute per 60 pixels at one
// second per pixel.
#include "TimeWindow.h"

#include <algorithm>
#include <iterator>

Time SetWindowStart(TimeWindow& window, const Time& start, int frameWidth) {
    window.start = start;
    window.end = start + boost::posix_time::minutes(static_cast<long>(frameWidth / 60) *
                                                    static_cast<long>(window.secondsPerPixel));
    return window.end;
}

std::int32_t PixelOffset(const TimeWindow& window, const Time& time) {
    if (window.start.is_special() || time.is_special()) {
        return 0;
    }
    return static_cast<std::int32_t>((time - window.start).total_seconds() /
                                     window.secondsPerPixel);
}

std::int32_t ZoomedOut(std::int32_t secondsPerPixel) {
    const auto next =
        std::upper_bound(std::begin(ZoomLevels), std::end(ZoomLevels), secondsPerPixel);
    return next == std::end(ZoomLevels) ? secondsPerPixel : *next;
}

std::int32_t ZoomedIn(std::int32_t secondsPerPixel) {
    const auto at = std::lower_bound(std::begin(ZoomLevels), std::end(ZoomLevels), secondsPerPixel);
    return at == std::begin(ZoomLevels) ? secondsPerPixel : *std::prev(at);
}
