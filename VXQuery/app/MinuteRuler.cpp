// Minute labels: hours without a leading zero, minutes always with two digits.
#include "MinuteRuler.h"

#include <string>

namespace {

// A label's left edge lies this far left of its minute's place, so it sits roughly centred.
constexpr std::int32_t LabelLead = 15;
constexpr std::int32_t PixelsPerMinute = 60;

std::string MinuteLabel(const Time& time) {
    const Duration clock = time.time_of_day();
    const long minutes = clock.minutes();
    return std::to_string(clock.hours()) + (minutes <= 9 ? ":0" : ":") + std::to_string(minutes);
}

}  // namespace

void DrawMinuteRuler(const TimeWindow& window, std::vector<Paint::Operation>& plan) {
    const std::int32_t seconds = static_cast<std::int32_t>(window.start.time_of_day().seconds());
    Time minute = window.start + boost::posix_time::seconds(PixelsPerMinute - seconds);
    std::int32_t x = PixelsPerMinute - LabelLead - seconds;
    while (minute < window.end) {
        plan.push_back(Paint::TextAt{x, RulerLabelTop, MinuteLabel(minute)});
        x += PixelsPerMinute;
        minute += boost::posix_time::minutes(1);
    }
}
