/*
 * Tests that ZoomedIn and ZoomedOut step through a fixed ladder of seconds per pixel, stopping at
 * 1 and 300. It also tests that PixelOffset rounds a time's distance from the window start down to
 * whole pixels.
 */
#include "unit/store/StoreQueryTesting.h"
#include "VXQuery/timeline/TimeScale.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeScale, ZoomLevelsStepInAndOutAndPixelsRoundDown) {
    const struct {
        std::int32_t from, in, out;
    } levels[] = {{1, 1, 2},    {2, 1, 5},     {5, 2, 10},     {10, 5, 30},
                  {30, 10, 60}, {60, 30, 120}, {120, 60, 300}, {300, 120, 300}};
    // The finest level, 1, cannot zoom in further, and the coarsest, 300, cannot zoom out.
    for (const auto& level : levels) {
        EXPECT_EQ(ZoomedIn(level.from), level.in) << level.from;
        EXPECT_EQ(ZoomedOut(level.from), level.out) << level.from;
    }
    // The window's width in pixels, and a time inside it, rounded down; nothing before a start.
    TimeWindow window;
    window.secondsPerPixel = 10;
    SetWindowStart(window, At("2013-04-29 10:00:00"), 1024);
    EXPECT_EQ(PixelOffset(window, window.end), 1020);
    // 19 seconds at 10 seconds per pixel is 1.9, rounded down to 1.
    EXPECT_EQ(PixelOffset(window, At("2013-04-29 10:00:19")), 1);
    // A default window gives an offset of 0.
    EXPECT_EQ(PixelOffset(TimeWindow{}, window.end), 0);
}

}  // namespace
