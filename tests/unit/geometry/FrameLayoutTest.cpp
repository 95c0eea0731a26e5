/*
 * Tests how the client area fills the frame between a top bar and a bottom bar, and that the
 * client's height never goes negative.
 */
#include "VXQuery/geometry/FrameLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameLayout, ClientFillsWhatTheBarsLeaveAndNeverGetsANegativeHeight) {
    const Rect frame{0, 0, 1280, 800};
    EXPECT_EQ(ClientBetweenBars(frame, 52, 22), (Rect{0, 52, 1280, 778}));
    EXPECT_EQ(ClientBetweenBars(frame, 0, 0), frame);
    // A 40-high frame under 52 + 22 of bars gives an empty client whose top and bottom both sit at
    // 52.
    EXPECT_EQ(ClientBetweenBars(Rect{0, 0, 1280, 40}, 52, 22), (Rect{0, 52, 1280, 52}));
}

}  // namespace
