/*
 * Tests that PlanDetailsPaint turns a details panel and a timeline session into described paint
 * operations, plus an optional scroll size. The fixture sets up a ready session three minutes wide
 * and a panel for run 5 whose scroll size is pending, as it is after a build. Plan() runs the
 * planner with a recording measurer and turns the scroll size into a string. The cases cover a
 * model that is not ready, no selection, and the first and second paints after a build.
 */
#include "unit/store/StoreQueryTesting.h"
#include "unit/timeline/TimelineTesting.h"
#include "VXQuery/timeline/DetailsPaintPlan.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// Measures every text as 300 by 84 and remembers what it was asked.
class FixedMeasurer : public TextMeasurer {
  public:
    // Each call records the text and bounds it was given, so the tests can check whether, and
    // against what, the planner measured.
    Rect Measure(const std::string& text, const Rect& bounds) override {
        texts.push_back(text);
        this->bounds = bounds;
        // With this fixed size the text rect is derived by offsetting it to 50,30: right 50 + 300
        // = 350 and bottom 30 + 84 = 114, which is also the scroll size reported.
        return Rect{0, 0, 300, 84};
    }
    Strings texts;
    Rect bounds;
};

// A ready model of the window 10:00:00 to 10:03:00 and a panel built for run 5.
class DetailsPaintPlanTest : public testing::Test {
  protected:
    void SetUp() override {
        shown.window = TimeWindow{At("2013-04-29 10:00:00"), At("2013-04-29 10:03:00")};
        shown.SetReady(true);
        panel.processId = 5;
        panel.icon = HeldFakeIcon(1);
        panel.detailsText = "Start\r\nUser: \r\nPath: \r\n \r\n\r\nCRC: 0";
        // A pending scroll size makes the next selected paint measure the text and report a size.
        panel.scrollSizePending = true;
    }
    // The drawing, and the scroll size asked for beside it as "cx cy" ("none" when not asked).
    Strings Plan() {
        const DetailsPlan plan = PlanDetailsPaint(panel, shown, measurer);
        // An empty optional is shown as "none", so the tests can tell "not asked" apart from any
        // real size.
        scrollSize = plan.scrollSize ? std::to_string(plan.scrollSize->cx) + " " +
                                           std::to_string(plan.scrollSize->cy)
                                     : "none";
        return Describe(plan.operations);
    }

    TimelineSession shown;
    DetailsPanel panel;
    FixedMeasurer measurer;
    std::string scrollSize;
};

TEST_F(DetailsPaintPlanTest, NothingWhileTheModelIsNotReady) {
    shown.selectedProcess = 5;
    shown.SetReady(false);
    // A model that is not ready plans nothing and measures nothing, and the pending flag survives
    // for a later paint.
    EXPECT_TRUE(Plan().empty());
    EXPECT_EQ(scrollSize, "none");
    EXPECT_TRUE(measurer.texts.empty());
    EXPECT_TRUE(panel.scrollSizePending);
}

TEST_F(DetailsPaintPlanTest, WithoutSelectionOnlyTheRuler) {
    // The ruler alone is drawn, at 60 - 15 = 45 and 120 - 15 = 105 pixels for one second per
    // pixel.
    EXPECT_EQ(Plan(), (Strings{"text at 45 10 '10:01'", "text at 105 10 '10:02'"}));
    EXPECT_EQ(scrollSize, "none");
    EXPECT_TRUE(measurer.texts.empty());
    EXPECT_TRUE(panel.scrollSizePending);
}

TEST_F(DetailsPaintPlanTest, TheFirstPaintAfterABuildSizesTheScrollAreaToTheText) {
    shown.selectedProcess = 7;  // any selection shows the last build
    const std::string text = "'" + panel.detailsText + "'";
    EXPECT_EQ(Plan(), (Strings{"text at 45 10 '10:01'", "text at 105 10 '10:02'", "icon 10 30 #1",
                               "text " + text + " 50 30 350 114 0x4 default on default"}));
    EXPECT_EQ(scrollSize, "350 114");
    EXPECT_EQ(measurer.texts, Strings{panel.detailsText});
    // The text is measured against a fixed 1600 by 900 rectangle, not against its own drawn rect.
    EXPECT_EQ(measurer.bounds, (Rect{0, 0, 1600, 900}));
    // The paint that reports the size clears the flag, so the next paint reports none.
    EXPECT_FALSE(panel.scrollSizePending);

    // With no icon only the icon operation goes; the text keeps its place at 50,30.
    panel.icon = nullptr;
    EXPECT_EQ(Plan(), (Strings{"text at 45 10 '10:01'", "text at 105 10 '10:02'",
                               "text " + text + " 50 30 350 114 0x4 default on default"}));
    EXPECT_EQ(scrollSize, "none") << "asked once a build";
}

}  // namespace
