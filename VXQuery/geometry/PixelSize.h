// A width and a height in logical units (pixels on screen): a toolbar's images and buttons, the
// scrollable area a window is given.
#pragma once

#include <cstdint>

struct PixelSize {
    std::int32_t cx = 0;
    std::int32_t cy = 0;

    bool operator==(const PixelSize& other) const { return cx == other.cx && cy == other.cy; }
};
