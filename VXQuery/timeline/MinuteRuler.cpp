// Minute labels: hours without a leading zero, minutes always with two digits.
#include "MinuteRuler.h"

#include "VXQuery/timeline/TimeScale.h"

#include <algorithm>
#include <string>

namespace {

// A label's left edge lies this far left of its minute's place, so it sits roughly centred.
constexpr std::int32_t LabelLead = 15;
constexpr std::int32_t PixelsPerMinute = 60;
constexpr long SecondsPerDay = 24 * 60 * 60;

std::string MinuteLabel(const Time& time) {
    const Duration clock = time.time_of_day();
    const long minutes = clock.minutes();
    return std::to_string(clock.hours()) + (minutes <= 9 ? ":0" : ":") + std::to_string(minutes);
}

// The first label after time: the next whole multiple of step seconds counted from time's midnight,
// or the next midnight where the day is not a whole number of steps.
Time NextLabel(const Time& time, long step) {
    const long ofDay = time.time_of_day().total_seconds();
    const long next = std::min((ofDay / step + 1) * step, SecondsPerDay);
    return time + boost::posix_time::seconds(next - ofDay);
}

}  // namespace

// At one second per pixel a label each minute; zoomed out, a label each 60 pixels still, each that
// many minutes further.
void DrawMinuteRuler(const TimeWindow& window, std::vector<Paint::Operation>& plan) {
    const long step = static_cast<long>(PixelsPerMinute) * window.secondsPerPixel;
    for (Time label = NextLabel(window.start, step); label < window.end;
         label = NextLabel(label, step)) {
        plan.push_back(Paint::TextAt{PixelOffset(window, label) - LabelLead, RulerLabelTop,
                                     MinuteLabel(label)});
    }
}
