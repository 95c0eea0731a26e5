// Moving the period shown: its length follows the frame's width, one minute per 60 pixels.
#include "TimeWindow.h"

Time SetWindowStart(TimeWindow& window, const Time& start, int frameWidth) {
    window.start = start;
    window.end = start + boost::posix_time::minutes(frameWidth / 60);
    return window.end;
}
