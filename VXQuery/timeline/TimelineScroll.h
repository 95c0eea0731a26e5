// How tall the timeline view's scrollable area is for a number of lines; the steps and the wheel
// arithmetic are every scroll window's (geometry/ScrollState).
#pragma once

#include <cstdint>

// 41 units per line and 91 to spare below the last one.
std::int32_t TimelineExtent(std::int32_t lineCount);
