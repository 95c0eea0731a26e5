/*
 * Checks the view's hit testing, its right-click selection, the decoding of a packed client point
 * and the vertical scroll extent. BarAt finds the bar under a logical point in the session's
 * layout. SelectBarAt adds the scroll offset to a client point and sets the selected process to
 * the bar hit, or to 0. It returns the rectangles to repaint in client units and whether a menu
 * opens. ClientPointOf, and TimelineExtent with StepsFor, are checked against their own tables.
 */
#include "VXQuery/geometry/ScrollState.h"
#include "VXQuery/timeline/TimelineScroll.h"
#include "VXQuery/timeline/TimelineView.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Rects = std::vector<Rect>;

// Bar 3 on line 1, bar 7 on line 2, and a zero-width bar 8 on line 3.
class TimelineViewTest : public testing::Test {
  protected:
    void SetUp() override {
        layout.bars = {{3, {0, 1, 210, 41}}, {7, {120, 42, 1260, 82}}, {8, {300, 83, 300, 123}}};
        // Ready, since clicks on a session that is not ready are ignored.
        shown.SetReady(true);
    }
    TimelineSession shown;
    TimelineLayout& layout = shown.layout;
};

TEST_F(TimelineViewTest, HitTestingTakesLeftAndTopEdgesButNotRightAndBottom) {
    const struct {
        ViewPoint point;
        std::optional<std::int32_t> bar;
    } cases[] = {
        {{120, 60}, 7},
        {{1259, 81}, 7},
        {{1260, 60}, std::nullopt},
        {{119, 60}, std::nullopt},
        {{209, 1}, 3},
        {{210, 1}, std::nullopt},
        {{100, 41}, std::nullopt},
        {{100, 0}, std::nullopt},
        {{300, 100}, std::nullopt},
        {{-1, 10}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BarAt(layout, c.point), c.bar) << c.point.x << "," << c.point.y;
    }
}

TEST_F(TimelineViewTest, RightClicksSelectAndRepaintWhatChanged) {
    RightClick click = SelectBarAt(shown, {100, 20}, {0, 0});
    EXPECT_EQ(shown.selectedProcess, 3);
    // Nothing was selected before, so only the newly hit bar is repainted; a hit opens the menu.
    EXPECT_EQ(click.repaint, (Rects{{0, 1, 210, 41}}));
    EXPECT_TRUE(click.opensMenu);

    click = SelectBarAt(shown, {500, 50}, {0, 0});
    EXPECT_EQ(shown.selectedProcess, 7);
    // The old selection's bar is repainted first, then the new one.
    EXPECT_EQ(click.repaint, (Rects{{0, 1, 210, 41}, {120, 42, 1260, 82}}));
    EXPECT_TRUE(click.opensMenu);

    // x 1260 is bar 7's right edge, which is outside it: the click clears the selection, repaints
    // bar 7 and opens no menu.
    click = SelectBarAt(shown, {1260, 50}, {0, 0});
    EXPECT_EQ(shown.selectedProcess, 0);
    EXPECT_EQ(click.repaint, (Rects{{120, 42, 1260, 82}}));
    EXPECT_FALSE(click.opensMenu);

    shown.selectedProcess = 42;  // a run of an earlier window, without a bar now
    // A selected ID without a bar gives nothing to repaint, but it is still cleared.
    click = SelectBarAt(shown, {1000, 1000}, {0, 0});
    EXPECT_TRUE(click.repaint.empty());
    EXPECT_EQ(shown.selectedProcess, 0);
}

TEST_F(TimelineViewTest, ScrolledViewHitsThePointPlusTheOffsetAndRepaintsInDeviceUnits) {
    // Scrolled down by 41: client y 1 is logical y 42, the top of bar 7.
    RightClick click = SelectBarAt(shown, {130, 1}, {0, 41});
    EXPECT_EQ(shown.selectedProcess, 7);
    // Bar 7's rectangle less the offset: top 42 - 41 = 1 and bottom 82 - 41 = 41.
    EXPECT_EQ(click.repaint, (Rects{{120, 1, 1260, 41}}));

    // Client y 0 is logical 41, the row between bars, so bar 7 is deselected and repainted.
    click = SelectBarAt(shown, {130, 0}, {0, 41});
    EXPECT_EQ(shown.selectedProcess, 0);
    EXPECT_EQ(click.repaint, (Rects{{120, 1, 1260, 41}}));
}

TEST_F(TimelineViewTest, ARunStoredWithIdZeroCanStillBePicked) {
    // ID 0 is also the value for no selection, so a hit and a miss leave the same selectedProcess;
    // only the repaint list and the menu tell them apart.
    layout.bars[0] = {0, 124, 100, 164};
    shown.selectedProcess = 3;
    const RightClick click = SelectBarAt(shown, {50, 130}, {0, 0});
    EXPECT_EQ(shown.selectedProcess, 0);
    EXPECT_EQ(click.repaint, (Rects{{0, 1, 210, 41}, {0, 124, 100, 164}}));
    EXPECT_TRUE(click.opensMenu);
}

TEST_F(TimelineViewTest, ClicksAreIgnoredWhileTheModelIsNotReady) {
    shown.selectedProcess = 3;
    shown.SetReady(false);
    const RightClick click = SelectBarAt(shown, {500, 50}, {0, 0});
    EXPECT_EQ(shown.selectedProcess, 3);
    EXPECT_TRUE(click.repaint.empty());
    EXPECT_FALSE(click.opensMenu);
}

TEST(TimelineViewPoint, PositionWordHalvesAreSigned) {
    // The low 16 bits give x and the high 16 bits give y, each read as signed: 0xFFFF0005 is x 5,
    // y -1, and 0x80007FFF is x 32767, y -32768.
    const struct {
        std::uint32_t position;
        std::int32_t x;
        std::int32_t y;
    } cases[] = {
        {0x00320064U, 100, 50},
        {0xFFFF0005U, 5, -1},
        {0x0003FFF6U, -10, 3},
        {0x80007FFFU, 32767, -32768},
    };
    for (const auto& c : cases) {
        const ViewPoint point = ClientPointOf(c.position);
        EXPECT_EQ(point.x, c.x) << std::hex << c.position;
        EXPECT_EQ(point.y, c.y) << std::hex << c.position;
    }
}

TEST(TimelineScroll, ExtentAndStepsFollowTheLineCount) {
    // The extent grows by 41 a line from 91 at none, so 3 lines give 91 + 123 = 214. The steps fit
    // a line step of extent / 100 and a page of extent / 10, each at least 1: 214 gives 2 and 21,
    // and 91 gives 1 and 9.
    const struct {
        std::int32_t lines;
        std::int32_t extent;
        std::int32_t line;
        std::int32_t page;
    } cases[] = {
        {3, 214, 2, 21}, {1, 132, 1, 13}, {5, 296, 2, 29}, {0, 91, 1, 9}, {100, 4191, 41, 419},
    };
    for (const auto& c : cases) {
        const std::int32_t extent = TimelineExtent(c.lines);
        EXPECT_EQ(extent, c.extent) << c.lines;
        EXPECT_EQ(StepsFor(extent).line, c.line) << c.lines;
        EXPECT_EQ(StepsFor(extent).page, c.page) << c.lines;
    }
    // The horizontal extent of 0 still steps by one.
    EXPECT_EQ(StepsFor(0).line, 1);
    EXPECT_EQ(StepsFor(0).page, 1);
}

}  // namespace
