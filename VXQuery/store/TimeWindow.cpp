// Moving the period shown: its length follows the frame's width, one minute per 60 pixels at one
// second per pixel.
#include "TimeWindow.h"

Time SetWindowStart(TimeWindow& window, const Time& start, int frameWidth) {
    window.start = start;
    window.end = start + boost::posix_time::minutes(static_cast<long>(frameWidth / 60) *
                                                    static_cast<long>(window.secondsPerPixel));
    return window.end;
}
