// The scroll arithmetic of the kit's scroll windows (the timeline view and the details panel): the
// offset of the part shown, the scrollable size, the arrow and page steps, and where each scroll
// request or wheel turn moves the offset. All in logical units, which are pixels.
#pragma once

#include <cstdint>

struct ScrollSteps {
    std::int32_t line = 1;  // one arrow-button step
    std::int32_t page = 1;  // one page step
};

// max(1, total / 100) and max(1, total / 10) of a scrollable extent.
ScrollSteps StepsFor(std::int32_t total);

// The wheel setting's value that asks for a page per notch (the platform's WHEEL_PAGESCROLL).
inline constexpr std::uint32_t WheelPageScroll = 0xFFFFFFFFU;
// The wheel delta of one notch.
inline constexpr std::int32_t WheelNotch = 120;

struct WheelMove {
    std::int64_t steps = 0;  // how many steps to move
    bool pages = false;      // page steps rather than line steps
    bool positive = false;   // the summed delta was positive: up (or left) for the vertical wheel,
                             // right for the horizontal one
};

// Adds delta (the message's signed 16-bit wheel delta) to the delta carried over from earlier
// messages, turns the sum into ceil(|sum| x setting / 120) line steps (ceil(|sum| / 120) page steps
// when setting is WheelPageScroll) and keeps the sum modulo 120 as the new carried delta. setting
// is the wheel lines for the vertical wheel, the wheel characters for the horizontal one.
WheelMove TakeWheelMove(std::int32_t& carried, std::int16_t delta, std::uint32_t setting);

// The vertical wheel scrolls vertically only when the extent is taller than the client area,
// otherwise horizontally.
bool WheelScrollsVertically(std::int32_t totalHeight, std::int32_t clientHeight);

// One direction of a scroll window.
struct ScrollAxis {
    int offset = 0;  // the logical coordinate shown at the client edge
    int total = 0;   // the scrollable size
    int client = 0;  // the client area's size
    ScrollSteps steps;

    // The largest offset: the end of the scrollable size at the client's far edge, or 0.
    int MaxOffset() const;
};

// The scroll bar's requests, as its notification codes name them.
enum class ScrollRequest { LineBack, LineForward, PageBack, PageForward, Thumb, Start, End, Other };

// Sets the scrollable size and the steps it gives (a hundredth and a tenth of it, at least 1), and
// puts the offset at 0 or, keeping it, back inside the new range.
void SetScrollTotal(ScrollAxis& axis, int total, bool resetOffset);

// offset put inside the range.
int ClampedOffset(const ScrollAxis& axis, int offset);

// The offset nearest to the axis's own that shows the span from first to last (exclusive) whole,
// or its start where it is longer than the client area; within the range.
int OffsetShowing(const ScrollAxis& axis, int first, int last);

// Records the client size and puts the offset back inside the range.
void SetScrollClient(ScrollAxis& axis, int client);

// The offset a request moves to, within the range; thumb is the position of a thumb request.
int ScrolledOffset(const ScrollAxis& axis, ScrollRequest request, int thumb);

// The offset a wheel move gives: positive moves toward the start for the vertical wheel (up, or
// left when it scrolls sideways) and toward the end for the horizontal wheel.
int WheelOffset(const ScrollAxis& axis, const WheelMove& move, bool horizontalWheel);
