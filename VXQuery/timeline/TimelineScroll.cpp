// Scroll extent, steps and wheel steps of the timeline view.
#include "TimelineScroll.h"

#include "BarRect.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::int32_t SpaceBelowLastLine = 91;

}  // namespace

std::int32_t TimelineExtent(std::int32_t lineCount) {
    return LinePitch * lineCount + SpaceBelowLastLine;
}

ScrollSteps StepsFor(std::int32_t total) {
    ScrollSteps steps;
    steps.line = std::max(1, total / 100);
    steps.page = std::max(1, total / 10);
    return steps;
}

WheelMove TakeWheelMove(std::int32_t& carried, std::int16_t delta, std::uint32_t setting) {
    const std::int64_t sum = static_cast<std::int64_t>(carried) + delta;
    WheelMove move;
    move.pages = setting == WheelPageScroll;
    move.positive = sum > 0;
    const std::int64_t distance = move.pages ? std::llabs(sum) : std::llabs(sum) * setting;
    move.steps = (distance + WheelNotch - 1) / WheelNotch;
    carried = static_cast<std::int32_t>(sum % WheelNotch);
    return move;
}

bool WheelScrollsVertically(std::int32_t totalHeight, std::int32_t clientHeight) {
    return totalHeight > clientHeight;
}
