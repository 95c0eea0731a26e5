/*
 * Checks that the client area left between a top bar and a bottom bar of given heights fills the
 * rest of the frame, and collapses to zero height when the bars overlap.
 */
#include "VXQuery/app/layout/FrameLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameLayout, ClientFillsWhatTheBarsLeaveAndNeverGetsANegativeHeight) {
    const LayoutRect frame{0, 0, 1280, 800};
    EXPECT_EQ(ClientBetweenBars(frame, 52, 22), (LayoutRect{0, 52, 1280, 778}));
    EXPECT_EQ(ClientBetweenBars(frame, 0, 0), frame);
    EXPECT_EQ(ClientBetweenBars(LayoutRect{0, 0, 1280, 40}, 52, 22), (LayoutRect{0, 52, 1280, 52}));
}

}  // namespace
