/*
 * Tests one scroll axis: how a total extent and a client size give line and page steps and a
 * clamped offset. It also covers where scroll-bar requests and wheel moves land, and how wheel
 * deltas smaller than a notch carry over between messages. Offsets always stay within 0 to the
 * extent minus the client.
 */
#include "VXQuery/geometry/ScrollState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A view 100 high over an extent of 214 (three timeline lines): steps 2 and 21.
ScrollAxis ThreeLines(int offset) {
    ScrollAxis axis;
    SetScrollTotal(axis, 214, true);
    SetScrollClient(axis, 100);
    // The offset is set after the sizes, so the later calls see it unclamped.
    axis.offset = offset;
    return axis;
}

TEST(ScrollState, TotalGivesStepsAndResetsOrClampsTheOffset) {
    ScrollAxis axis = ThreeLines(90);
    EXPECT_EQ(axis.steps.line, 2);
    EXPECT_EQ(axis.steps.page, 21);
    // The largest offset is 214 - 100.
    EXPECT_EQ(axis.MaxOffset(), 114);

    // A false flag keeps the offset but clamps it: 90 becomes 132 - 100 = 32.
    SetScrollTotal(axis, 132, false);
    EXPECT_EQ(axis.offset, 32);
    SetScrollTotal(axis, 0, false);
    EXPECT_EQ(axis.offset, 0);
    // An empty extent still leaves steps of 1 rather than 0.
    EXPECT_EQ(axis.steps.line, 1);
    EXPECT_EQ(axis.steps.page, 1);

    axis = ThreeLines(90);
    // A true flag resets the offset to 0 whatever the new extent.
    SetScrollTotal(axis, 500, true);
    EXPECT_EQ(axis.offset, 0);
}

TEST(ScrollState, GrowingClientPullsTheOffsetBack) {
    ScrollAxis axis = ThreeLines(114);
    SetScrollClient(axis, 200);
    // A 200 client over 214 allows at most 14; a 300 client allows none, so the offset goes to 0,
    // not negative.
    EXPECT_EQ(axis.offset, 14);
    SetScrollClient(axis, 300);
    EXPECT_EQ(axis.offset, 0);
}

TEST(ScrollState, RequestsMoveWithinTheRange) {
    const struct {
        int from;
        ScrollRequest request;
        int thumb;
        int expected;
    } cases[] = {
        {10, ScrollRequest::LineForward, 0, 12},   {10, ScrollRequest::LineBack, 0, 8},
        {1, ScrollRequest::LineBack, 0, 0},        {10, ScrollRequest::PageForward, 0, 31},
        {100, ScrollRequest::PageForward, 0, 114}, {10, ScrollRequest::PageBack, 0, 0},
        {10, ScrollRequest::Thumb, 57, 57},        {10, ScrollRequest::Thumb, 400, 114},
        {10, ScrollRequest::Start, 0, 0},          {10, ScrollRequest::End, 0, 114},
        {10, ScrollRequest::Other, 0, 10},
    };
    // PageForward from 10 gives 10 + 21 = 31, and from 100 it is clamped to 114. A thumb past the
    // end clamps too, and Other leaves the offset alone.
    for (const auto& c : cases) {
        EXPECT_EQ(ScrolledOffset(ThreeLines(c.from), c.request, c.thumb), c.expected)
            << "from " << c.from << " request " << static_cast<int>(c.request);
    }
}

TEST(ScrollState, WheelMovesByLinesOrPagesInItsDirection) {
    const struct {
        int from;
        WheelMove move;
        bool horizontalWheel;
        int expected;
    } cases[] = {
        {50, {3, false, true}, false, 44},   // three lines up
        {50, {3, false, false}, false, 56},  // three lines down
        {50, {1, true, false}, false, 71},   // a page down
        {50, {3, false, true}, true, 56},    // the horizontal wheel: positive goes on
        {50, {1000000000000LL, false, false}, false, 114},
    };
    // Three lines from 50 move 3 * 2, up to 44 or down to 56. A page down gives 50 + 21 = 71, and
    // a huge step count stops at 114.
    for (const auto& c : cases) {
        EXPECT_EQ(WheelOffset(ThreeLines(c.from), c.move, c.horizontalWheel), c.expected);
    }
}

TEST(ScrollState, WheelStepsCarryTheRemainderOfANotch) {
    struct Message {
        std::int16_t delta;
        std::uint32_t setting;
        std::int64_t steps;
        bool pages;
        bool positive;
        std::int32_t carried;
    };
    const struct {
        const char* name;
        std::vector<Message> messages;
    } cases[] = {
        {"whole notches", {{120, 3, 3, false, true, 0}, {-240, 3, 6, false, false, 0}}},
        {"half notches round up and carry",
         {{60, 3, 2, false, true, 60}, {60, 3, 3, false, true, 0}}},
        {"opposite deltas cancel", {{60, 3, 2, false, true, 60}, {-60, 3, 0, false, false, 0}}},
        {"small deltas", {{30, 1, 1, false, true, 30}, {-90, 1, 1, false, false, -60}}},
        {"page per notch",
         {{120, WheelPageScroll, 1, true, true, 0}, {-180, WheelPageScroll, 2, true, false, -60}}},
        {"wheel turned off", {{120, 0, 0, false, true, 0}}},
    };
    for (const auto& c : cases) {
        std::int32_t carried = 0;
        for (const Message& m : c.messages) {
            // With setting 3, a 60 delta gives 2 steps and keeps 60. The next 60 completes the
            // notch for 3 steps and carries nothing.
            const WheelMove move = TakeWheelMove(carried, m.delta, m.setting);
            EXPECT_EQ(move.steps, m.steps) << c.name << " " << m.delta;
            EXPECT_EQ(move.pages, m.pages) << c.name << " " << m.delta;
            EXPECT_EQ(move.positive, m.positive) << c.name << " " << m.delta;
            EXPECT_EQ(carried, m.carried) << c.name << " " << m.delta;
        }
    }
    // The wheel scrolls vertically only while the extent is larger than the client.
    EXPECT_TRUE(WheelScrollsVertically(214, 200));
    EXPECT_FALSE(WheelScrollsVertically(214, 214));
}

}  // namespace

// A bar is brought into view by the least move, its top winning when it is taller than the view.
TEST(ScrollState, OffsetShowingMovesTheLeastThatShowsTheSpan) {
    ScrollAxis axis;
    SetScrollTotal(axis, 1000, true);
    SetScrollClient(axis, 100);
    axis.offset = 300;
    const struct {
        int first, last, expected;
    } cases[] = {
        {320, 360, 300},   // already shown
        {380, 420, 320},   // below: its bottom at the client's edge
        {100, 140, 100},   // above: its top at the client's edge
        {500, 700, 500},   // taller than the view: its top
        {980, 1020, 900},  // past the end: within the range
        {-10, 10, 0},
    };
    // With offset 300 and client 100, the span 380..420 needs 420 - 100 = 320. The span 980..1020
    // would need 920 but stops at the largest offset, 900.
    for (const auto& c : cases) {
        EXPECT_EQ(OffsetShowing(axis, c.first, c.last), c.expected) << c.first;
    }
}
