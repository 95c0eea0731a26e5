/*
 * Keeps one scroll direction's offset inside 0 to MaxOffset. SetScrollTotal and SetScrollClient
 * clamp the stored offset again after changing the size it depends on. ScrolledOffset, WheelOffset
 * and OffsetShowing only compute a new offset for the caller to store. Wheel input goes through
 * TakeWheelMove first, and WheelOffset multiplies its step count by the axis's line or page step.
 */
#include "ScrollState.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Takes 64 bits so that an offset plus or minus a step can pass beyond the int range before it is
// brought back into 0 to MaxOffset.
int Clamp(std::int64_t offset, const ScrollAxis& axis) {
    return static_cast<int>(std::clamp<std::int64_t>(offset, 0, axis.MaxOffset()));
}

}  // namespace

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
    // Example: carried 0, delta 120 and setting 3 give sum 120, distance 360, 3 steps and a new
    // carried delta of 0. The remainder below keeps the sign of sum.
    move.steps = (distance + WheelNotch - 1) / WheelNotch;
    carried = static_cast<std::int32_t>(sum % WheelNotch);
    return move;
}

bool WheelScrollsVertically(std::int32_t totalHeight, std::int32_t clientHeight) {
    return totalHeight > clientHeight;
}

int ScrollAxis::MaxOffset() const {
    return std::max(0, total - client);
}

int ClampedOffset(const ScrollAxis& axis, int offset) {
    return Clamp(offset, axis);
}

void SetScrollTotal(ScrollAxis& axis, int total, bool resetOffset) {
    axis.total = total;
    axis.steps = StepsFor(total);
    // total is stored before Clamp runs, because Clamp reads MaxOffset from the new total and the
    // stored client.
    axis.offset = resetOffset ? 0 : Clamp(axis.offset, axis);
}

void SetScrollClient(ScrollAxis& axis, int client) {
    axis.client = client;
    axis.offset = Clamp(axis.offset, axis);
}

int ScrolledOffset(const ScrollAxis& axis, ScrollRequest request, int thumb) {
    switch (request) {
        case ScrollRequest::LineBack:
            return Clamp(static_cast<std::int64_t>(axis.offset) - axis.steps.line, axis);
        case ScrollRequest::LineForward:
            return Clamp(static_cast<std::int64_t>(axis.offset) + axis.steps.line, axis);
        case ScrollRequest::PageBack:
            return Clamp(static_cast<std::int64_t>(axis.offset) - axis.steps.page, axis);
        case ScrollRequest::PageForward:
            return Clamp(static_cast<std::int64_t>(axis.offset) + axis.steps.page, axis);
        case ScrollRequest::Thumb:
            return ClampedOffset(axis, thumb);
        case ScrollRequest::Start:
            return 0;
        case ScrollRequest::End:
            return axis.MaxOffset();
        case ScrollRequest::Other:
            break;
    }
    return axis.offset;
}

int WheelOffset(const ScrollAxis& axis, const WheelMove& move, bool horizontalWheel) {
    const std::int64_t step = move.pages ? axis.steps.page : axis.steps.line;
    const bool towardStart = move.positive != horizontalWheel;
    // More steps than the range holds end at its edge; capping them keeps the product in range.
    const std::int64_t steps = std::min<std::int64_t>(move.steps, std::int64_t{axis.total} + 1);
    const std::int64_t distance = steps * step;
    return Clamp(axis.offset + (towardStart ? -distance : distance), axis);
}

int OffsetShowing(const ScrollAxis& axis, int first, int last) {
    int offset = axis.offset;
    // last is applied before first, so the span's start wins where the span is longer than the
    // client. Example: offset 0, client 100 and a span from 150 to 180 give offset 80.
    if (last > offset + axis.client) {
        offset = last - axis.client;
    }
    if (first < offset) {
        offset = first;
    }
    return ClampedOffset(axis, offset);
}
