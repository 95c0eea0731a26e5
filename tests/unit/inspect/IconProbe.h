// What a test can see of an icon handle, whichever inspector made it: its size and the colour of
// its centre pixel.
#pragma once

#include "VXQuery/inspect/ExecutableInspector.h"

#include <cstdint>
#include <ostream>

struct IconSummary {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t rgb = 0;  // 0xRRGGBB

    bool operator==(const IconSummary& other) const {
        return width == other.width && height == other.height && rgb == other.rgb;
    }
};

// What a null handle shows.
constexpr IconSummary NoIcon{};

void PrintTo(const IconSummary& summary, std::ostream* out);

// A handle of our own PE inspector: the record of a 32-bit image.
IconSummary SummaryOfRecord(IconHandle icon);

// A handle of the platform's inspector.
IconSummary SummaryOfPlatformIcon(IconHandle icon);
