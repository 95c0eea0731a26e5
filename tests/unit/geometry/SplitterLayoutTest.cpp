/*
 * Checks the splitter arithmetic: a rounding scale helper, and a splitter position that is clamped
 * so both panes keep a minimum and is remembered as a share of the room the bar can move in. It
 * also checks the rectangles of two panes and the bar between them, and the load position taken
 * from a frame's lower edge. Set stores the share and each Resize reapplies it, so Resize keeps it
 * until the next Set.
 */
#include "VXQuery/geometry/SplitterLayout.h"

#include <gtest/gtest.h>

namespace {

// The bar of the system's usual metrics: a sizing frame 4 high, panes at least 2 x 2 high.
constexpr int Bar = 4;
constexpr int MinPane = 4;

// The 2000000000 case multiplies to 6000000000, which is beyond int, so the expected 1500000000
// needs the product formed in a wider type. The -17.5 from 5 * 7 / -2 rounds away from zero to
// -18.
TEST(ScaleRounded, RoundsHalfAwayFromZeroAndGivesMinusOneForNoDenominator) {
    const struct {
        int number, numerator, denominator, expected;
    } cases[] = {
        {600, 10000, 796, 7538},  // 7537.69
        {1, 1, 2, 1},             // a half rounds up
        {-1, 1, 2, -1},           // and away from zero below it
        {3, 10000, 8, 3750},
        {5, 7, -2, -18},
        {2000000000, 3, 4, 1500000000},
        {5, 5, 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScaleRounded(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

// With no Set yet, the position is the upper pane's minimum whatever the height, 0 included.
TEST(SplitterPosition, BeforeAnyPlacementTheUpperPaneHasItsMinimum) {
    SplitterPosition splitter(Bar, MinPane);
    for (int height : {0, 300, 800}) {
        splitter.Resize(height);
        EXPECT_EQ(splitter.Position(), MinPane) << height;
    }
}

// The proportion is the position over the height less the bar, in ten-thousandths: 600 * 10000 /
// 796 rounds to 7538, and a clamped 492 in 500 gives 492 * 10000 / 496 = 9919. With a height of 6
// the room is 2, so the upper minimum of 4 yields 20000, above a whole.
TEST(SplitterPosition, PlacementIsClampedToThePanesMinimumAndStoredAsAProportion) {
    const struct {
        int position, height, expected, proportion;
    } cases[] = {
        {600, 800, 600, 7538},  // inside the range
        {600, 500, 492, 9919},  // 500 - 4 - 4: the lower pane keeps its minimum
        {1, 500, 4, 81},        // the upper pane keeps its minimum
        {600, 6, 4, 20000},     // too short for both panes: the upper minimum wins
    };
    for (const auto& c : cases) {
        SplitterPosition splitter(Bar, MinPane);
        splitter.Set(c.position, c.height);
        EXPECT_EQ(splitter.Position(), c.expected) << c.position << " in " << c.height;
        EXPECT_EQ(splitter.Proportion(), c.proportion) << c.position << " in " << c.height;
    }
}

// Set(300, 604) stores 5000, so Resize(1004) gives 5000 of 1000 = 500 and Resize(204) gives 100 of
// 200. Set(150, 204) then stores 7500, which puts the bar at 300 of 400.
TEST(SplitterPosition, ResizeKeepsTheShareUntilTheNextPlacement) {
    SplitterPosition splitter(Bar, MinPane);
    splitter.Set(300, 604);  // half of the 600 the bar can move in
    splitter.Resize(1004);
    EXPECT_EQ(splitter.Position(), 500);
    splitter.Resize(204);
    EXPECT_EQ(splitter.Position(), 100);
    splitter.Set(150, 204);
    splitter.Resize(404);
    EXPECT_EQ(splitter.Position(), 300);
}

// A height of 0 leaves no room to move in, and the 5000 stored by the first Set survives the
// second.
TEST(SplitterPosition, AnEmptySplitterKeepsTheProportionItHad) {
    SplitterPosition splitter(Bar, MinPane);
    splitter.Set(300, 604);
    splitter.Set(300, 0);
    EXPECT_EQ(splitter.Proportion(), 5000);
}

// Rects read as left, top, right, bottom. Horizontal stacks the panes with the bar spanning 600 to
// 604 in y, and vertical places them side by side in x. A lone first pane fills the frame, while
// the bar and the second pane are empty.
TEST(SplitterPanes, PaneBarAndPaneFollowEachOtherWithoutGaps) {
    const SplitterPanes stacked =
        SplitterPanesAt(SplitterOrientation::Horizontal, 600, Bar, 1000, 800);
    EXPECT_EQ(stacked.first, (Rect{0, 0, 1000, 600}));
    EXPECT_EQ(stacked.bar, (Rect{0, 600, 1000, 604}));
    EXPECT_EQ(stacked.second, (Rect{0, 604, 1000, 800}));

    const SplitterPanes sideBySide =
        SplitterPanesAt(SplitterOrientation::Vertical, 700, Bar, 1000, 800);
    EXPECT_EQ(sideBySide.first, (Rect{0, 0, 700, 800}));
    EXPECT_EQ(sideBySide.bar, (Rect{700, 0, 704, 800}));
    EXPECT_EQ(sideBySide.second, (Rect{704, 0, 1000, 800}));

    const SplitterPanes alone = FirstPaneAlone(1000, 800);
    EXPECT_EQ(alone.first, (Rect{0, 0, 1000, 800}));
    EXPECT_EQ(alone.bar, Rect{});
    EXPECT_EQ(alone.second, Rect{});
}

// 800 * 3 / 4 is 600; 803 gives 602.25, cut to 602, and -10 gives -7.5, cut toward zero to -7.
TEST(LoadSplitterPosition, ThreeQuartersOfTheFramesLowerEdgeTruncated) {
    EXPECT_EQ(LoadSplitterPosition(800), 600);
    EXPECT_EQ(LoadSplitterPosition(803), 602);  // 602.25
    EXPECT_EQ(LoadSplitterPosition(1023), 767);
    EXPECT_EQ(LoadSplitterPosition(-10), -7);
}

}  // namespace
