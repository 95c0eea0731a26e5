// The timeline view's scroll arithmetic: how tall the scrollable area is for a number of lines,
// how far the arrows and the page area move it, and how many steps a mouse wheel turns into.
#pragma once

#include <cstdint>

// 41 units per line and 91 to spare below the last one.
std::int32_t TimelineExtent(std::int32_t lineCount);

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
