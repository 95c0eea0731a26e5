/*
 * Checks PlanTimelinePaint, which turns a ready session's layout into an ordered list of paint
 * operations; Describe renders that list as text. Bars are planned in ascending ID order. Each bar
 * gets a fill, then a green mark on a left edge the window does not cut and a red mark on an uncut
 * right edge. Next comes the cached icon if the bar is wide enough, then a label: the cached
 * product name, or the path when no name is cached. Icons and names are found through the run's
 * Paths.ID in pathKeyMap, so a run without one gets neither. A second form plans only the bars
 * that draw in a given part of the view.
 */
#include "TimelineTesting.h"
#include "VXQuery/timeline/TimelinePaintPlan.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// The path of every decorated bar, and its label when no product name is cached.
const char Path[] = "C:\\Tools\\edit.exe";

class TimelinePaintPlanTest : public testing::Test {
  protected:
    // Ready by default, since a session that is not ready plans nothing.
    void SetUp() override { shown.SetReady(true); }

    // A decorated bar: its run has Paths.ID 1 and the path above.
    void AddBar(std::int32_t id, const Rect& bar) {
        layout.bars[id] = bar;
        // Key 1 is the key under which the tests fill the icon and product-name caches.
        window.pathKeyMap[id] = 1;
        layout.pathByProcess[id] = Path;
    }
    Strings Plan() const { return Describe(PlanTimelinePaint(shown)); }

    TimelineSession shown;
    TimelineLayout& layout = shown.layout;
    ProcessWindow& window = shown.layout.processWindow;
};

TEST_F(TimelinePaintPlanTest, NothingWhileTheModelIsNotReady) {
    AddBar(1, {0, 1, 210, 41});
    shown.SetReady(false);
    EXPECT_TRUE(Plan().empty());
}

TEST_F(TimelinePaintPlanTest, OneBar) {
    struct Case {
        const char* name;
        Rect bar;
        bool startedBefore;
        bool endsAfter;
        bool hasIcon;
        const char* product;  // null: none cached
        bool decorated;       // the run has a Paths.ID and a path
        Strings plan;
    };
    // In the first case, the icon sits 4 in from the bar's corner, at (124, 46). With an icon
    // cached, the label box starts 37 past the left edge (157); with none, 4 past it (124). A bar
    // 32 wide draws no icon, yet its label still skips the icon's place; at 33 the icon is drawn
    // and overhangs. A cached empty name gives no label.
    const Case cases[] = {
        {"icon cached, inside the window",
         {120, 42, 1260, 82},
         false,
         false,
         true,
         "Editor",
         true,
         {"fill 120 42 1260 82 rgb(2,96,202)", "mark 120 42 82 rgb(51,204,0) 3",
          "mark 1260 42 82 rgb(238,17,17) 3", "icon 124 46 #1",
          "text 'Editor' 157 42 1260 82 0x24 rgb(255,255,255) on rgb(2,96,202)"}},
        {"no icon cached, started before the window",
         {120, 42, 1260, 82},
         true,
         false,
         false,
         "Editor",
         true,
         {"fill 120 42 1260 82 rgb(2,96,202)", "mark 1260 42 82 rgb(238,17,17) 3",
          "text 'Editor' 124 42 1260 82 0x24 rgb(255,255,255) on rgb(2,96,202)"}},
        {"cut at both ends",
         {0, 1, 1260, 41},
         true,
         true,
         true,
         "Editor",
         true,
         {"fill 0 1 1260 41 rgb(2,96,202)", "icon 4 5 #1",
          "text 'Editor' 37 1 1260 41 0x24 rgb(255,255,255) on rgb(2,96,202)"}},
        {"zero width: both marks on one x, red last",
         {300, 1, 300, 41},
         false,
         false,
         false,
         "Editor",
         true,
         {"fill 300 1 300 41 rgb(2,96,202)", "mark 300 1 41 rgb(51,204,0) 3",
          "mark 300 1 41 rgb(238,17,17) 3",
          "text 'Editor' 304 1 300 41 0x24 rgb(255,255,255) on rgb(2,96,202)"}},
        {"32 wide: no icon, the label box still starts past it",
         {0, 1, 32, 41},
         true,
         true,
         true,
         "Editor",
         true,
         {"fill 0 1 32 41 rgb(2,96,202)",
          "text 'Editor' 37 1 32 41 0x24 rgb(255,255,255) on rgb(2,96,202)"}},
        {"33 wide: the icon overhangs",
         {0, 1, 33, 41},
         true,
         true,
         true,
         "Editor",
         true,
         {"fill 0 1 33 41 rgb(2,96,202)", "icon 4 5 #1",
          "text 'Editor' 37 1 33 41 0x24 rgb(255,255,255) on rgb(2,96,202)"}},
        {"cached empty product name: no label although the path is known",
         {0, 1, 100, 41},
         true,
         true,
         false,
         "",
         true,
         {"fill 0 1 100 41 rgb(2,96,202)"}},
        {"no product name cached: the path",
         {0, 1, 100, 41},
         true,
         true,
         false,
         nullptr,
         true,
         {"fill 0 1 100 41 rgb(2,96,202)",
          "text 'C:\\Tools\\edit.exe' 4 1 100 41 0x24 rgb(255,255,255) on rgb(2,96,202)"}},
        {"not decorated: no icon and no label",
         {0, 1, 100, 41},
         true,
         true,
         true,
         "Editor",
         false,
         {"fill 0 1 100 41 rgb(2,96,202)"}},
    };
    for (const Case& c : cases) {
        // Each case uses bar 7 and clears every map it set before, so no earlier case's icon, name
        // or path stays behind.
        layout.bars = {{7, c.bar}};
        layout.startedBefore =
            c.startedBefore ? std::set<std::int32_t>{7} : std::set<std::int32_t>{};
        layout.endsAfter = c.endsAfter ? std::set<std::int32_t>{7} : std::set<std::int32_t>{};
        layout.iconsByPath.clear();
        if (c.hasIcon) {
            layout.iconsByPath[1] = HeldFakeIcon(1);
        }
        layout.productNameByPath.clear();
        if (c.product != nullptr) {
            layout.productNameByPath[1] = c.product;
        }
        window.pathKeyMap.clear();
        layout.pathByProcess.clear();
        if (c.decorated) {
            // Undecorated cases keep the icon and name caches but have no Paths.ID, so neither
            // cache is used.
            AddBar(7, c.bar);
        }
        EXPECT_EQ(Plan(), c.plan) << c.name;
    }
}

// Zoomed out, a label is planned only where the bar has room for it beside the icon's place.
TEST_F(TimelinePaintPlanTest, ZoomedOutALabelWithoutRoomIsNotPlanned) {
    // Bar 1 is 4 wide, so its label box would run from 4 to 4 and is dropped. Bar 2 is 5 wide, and
    // its box 14..15 is kept. No icon is cached, so each box starts 4 in.
    shown.window.secondsPerPixel = 10;
    layout.productNameByPath[1] = "Editor";
    AddBar(1, {0, 1, 4, 41});
    AddBar(2, {10, 42, 15, 82});
    // Both bars are cut at both ends, so neither gets a mark.
    layout.endsAfter = {1, 2};
    layout.startedBefore = {1, 2};
    EXPECT_EQ(Plan(),
              (Strings{"fill 0 1 4 41 rgb(2,96,202)", "fill 10 42 15 82 rgb(2,96,202)",
                       "text 'Editor' 14 42 15 82 0x24 rgb(255,255,255) on rgb(2,96,202)"}));
}

TEST_F(TimelinePaintPlanTest, BarsInAscendingIdWithTheSelectedOneDark) {
    AddBar(9, {0, 83, 50, 123});
    AddBar(5, {0, 42, 50, 82});
    AddBar(3, {0, 1, 50, 41});
    layout.startedBefore = {3, 5, 9};
    layout.endsAfter = {3, 5, 9};
    layout.productNameByPath[1] = "Editor";
    // The selected bar is filled in the darker rgb(2,96,96), and its label is drawn on that
    // colour; the others keep the usual blue.
    shown.selectedProcess = 5;

    EXPECT_EQ(Plan(), (Strings{
                          "fill 0 1 50 41 rgb(2,96,202)",
                          "text 'Editor' 4 1 50 41 0x24 rgb(255,255,255) on rgb(2,96,202)",
                          "fill 0 42 50 82 rgb(2,96,96)",
                          "text 'Editor' 4 42 50 82 0x24 rgb(255,255,255) on rgb(2,96,96)",
                          "fill 0 83 50 123 rgb(2,96,202)",
                          "text 'Editor' 4 83 50 123 0x24 rgb(255,255,255) on rgb(2,96,202)",
                      }));
}

// A paint of part of the view plans only the bars that draw something there: reaching in with
// the mark on an edge (one unit outside it) or with an icon that overhangs a 33-unit bar.
TEST_F(TimelinePaintPlanTest, PartOfTheViewPlansOnlyTheBarsReachingIntoIt) {
    AddBar(1, {100, 1, 200, 41});    // ends one unit before the part: its end mark reaches in
    AddBar(2, {100, 42, 133, 82});   // its icon reaches to 136
    AddBar(3, {300, 1, 400, 41});    // begins one unit past the part: its start mark reaches in
    AddBar(4, {0, 1, 98, 41});       // its end mark stops at 99
    AddBar(5, {201, 83, 299, 123});  // below the part
    layout.iconsByPath[1] = HeldFakeIcon(1);
    // The part's bottom of 83 is exclusive, so bar 5, whose top is 83, is left out. Bar 4's end
    // mark stops at 99, short of the part's left of 135.
    const Rect part{135, 1, 302, 83};
    std::vector<std::int32_t> planned;
    for (const Paint::Operation& operation : PlanTimelinePaint(shown, part)) {
        if (const auto* fill = std::get_if<Paint::Fill>(&operation)) {
            // Encodes each fill as top × 1000 + left: 1100 is bar 1, 42100 bar 2 and 1300 bar 3,
            // in ascending ID order.
            planned.push_back(fill->rect.top * 1000 + fill->rect.left);
        }
    }
    EXPECT_EQ(planned, (std::vector<std::int32_t>{1100, 42100, 1300}));
    // A part larger than every bar plans the same as the whole view.
    EXPECT_EQ(Describe(PlanTimelinePaint(shown, {-10000, -10000, 10000, 10000})), Plan());
}

}  // namespace
