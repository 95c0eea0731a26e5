/*
 * Checks BuildLayout, which turns the runs and lines of a ProcessWindow into bar rectangles
 * clipped to the session's time window, fills the startedBefore and endsAfter sets for runs cut at
 * either bound, and writes one status text through the shell. Each test fills the window's run and
 * line maps, calls Build, and compares the layout, the recorded status texts and the trace log.
 * The fixture fixes the local clock so that the status text is predictable, and clears it
 * afterwards. A run without a line, or a failed status text, becomes a View_Events line in the
 * trace, and the bars are still built.
 */
#include "TimelineTesting.h"
#include "support/StoreBuilder.h"
#include "unit/store/StoreQueryTesting.h"
#include "VXQuery/timeline/TimelineSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Bars = std::map<std::int32_t, Rect>;
using Ids = std::set<std::int32_t>;
using Strings = std::vector<std::string>;

// The clock installed for every BuildLayout test; its time is what the status text shows after
// "Queried at".
Time QueryClock() {
    return At("2013-04-29 14:03:07");
}

// Installed to make the status step fail; the trace line must end with this exception's message.
Time FailingClock() {
    throw std::runtime_error("could not convert calendar time to local time");
}

// An empty store, the query clock, and the window 10:00:00 to 10:21:00 of a frame 1280 wide.
class BuildLayoutTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Built and destroyed within this statement, leaving an empty store at the test path for
        // BuildLayout to open.
        StoreBuilder{TestStorePath()};
        SetLocalClockForTesting(QueryClock);
        // Here one pixel is one second, so a run starting at 10:02:00 begins at x 120, and the
        // right edge is 1260, the 21 minutes in seconds.
        SetWindowStart(shown.window, At("2013-04-29 10:00:00"), 1280);
    }
    // Takes the test clock out again so that no later test reads QueryClock.
    void TearDown() override { SetLocalClockForTesting(nullptr); }

    // Sets a run and its line together; a run with no line entry is the case that the build
    // reports.
    void AddRun(std::int32_t id, const char* creation, const char* destruction, std::int32_t line) {
        window.runMap[id] = ProcessSpan{At(creation), At(destruction), id};
        window.lineMap[id] = line;
    }
    void Build() { BuildLayout(TestStore(), shown.window, layout, shown.caches, inspector, shell); }

    TimelineSession shown;
    // References into the session, so the fixture's edits reach what BuildLayout reads and writes.
    TimelineLayout& layout = shown.layout;
    ProcessWindow& window = shown.layout.processWindow;
    FakeInspector inspector;
    RecordingShell shell;
};

TEST_F(BuildLayoutTest, ClipsRunsToTheWindowAndShowsTheQueryTime) {
    AddRun(1, "2013-04-29 09:58:00", "2013-04-29 10:03:30", 1);
    AddRun(2, "2013-04-29 10:02:00", "2013-04-29 10:30:00", 2);

    Build();
    EXPECT_EQ(layout.bars, (Bars{{1, {0, 1, 210, 41}}, {2, {120, 42, 1260, 82}}}));
    EXPECT_EQ(layout.startedBefore, Ids{1});
    EXPECT_EQ(layout.endsAfter, Ids{2});
    EXPECT_EQ(shell.statusTexts, Strings{"Queried at 2013-Apr-29 14:03:07"});
    // A build with nothing to report writes nothing to the trace.
    EXPECT_TRUE(TraceLines().empty());
}

// Zoomed out, the seconds are divided by the level, every run keeps at least one pixel, and the
// status says the level; a window kept to a text says that first.
TEST_F(BuildLayoutTest, ZoomedOutBarsShrinkToAtLeastAPixelAndTheStatusSaysTheLevel) {
    shown.window.secondsPerPixel = 10;
    // Set again after the level changes, so that run 3 at 13:20 is inside the window, at 12000 s /
    // 10 = 1200.
    SetWindowStart(shown.window, At("2013-04-29 10:00:00"), 1280);
    AddRun(1, "2013-04-29 09:58:00", "2013-04-29 10:03:35", 1);
    AddRun(2, "2013-04-29 10:20:01", "2013-04-29 10:20:04", 2);
    AddRun(3, "2013-04-29 13:20:00", "2013-04-29 14:00:00", 3);
    window.loadedPathText = "edit";

    Build();
    // Run 1 ends at 215 s / 10 = 21, truncated. Run 2's 1201 s and 1204 s both give 120, and the
    // bar is widened to 121. Run 3 starts at 1200 and is clipped to 1260.
    EXPECT_EQ(layout.bars,
              (Bars{{1, {0, 1, 21, 41}}, {2, {120, 42, 121, 82}}, {3, {1200, 83, 1260, 123}}}));
    EXPECT_EQ(layout.endsAfter, Ids{3});
    EXPECT_EQ(shell.statusTexts,
              Strings{"Queried at 2013-Apr-29 14:03:07 (only runs of \"edit\") (10 s per pixel)"});
}

TEST_F(BuildLayoutTest, RunsAtAndAcrossTheWindowBounds) {
    struct Case {
        const char* name;
        const char* creation;
        const char* destruction;
        std::int32_t line;
        Rect bar;
        bool startedBefore;
        bool endsAfter;
    };
    // A run exactly on the bounds is not flagged, so only strictly earlier starts and strictly
    // later ends are cut. At one second a pixel, a run within one clock second keeps zero width.
    // Fractions are dropped, so 1.999 s gives x 1 and 3.001 s gives x 3.
    const Case cases[] = {
        {"spanning the window",
         "2013-04-29 09:00:00",
         "2013-04-29 11:00:00",
         1,
         {0, 1, 1260, 41},
         true,
         true},
        {"exactly the window",
         "2013-04-29 10:00:00",
         "2013-04-29 10:21:00",
         1,
         {0, 1, 1260, 41},
         false,
         false},
        {"one second past each bound",
         "2013-04-29 09:59:59",
         "2013-04-29 10:21:01",
         3,
         {0, 83, 1260, 123},
         true,
         true},
        {"within one clock second",
         "2013-04-29 10:05:00.200",
         "2013-04-29 10:05:00.900",
         1,
         {300, 1, 300, 41},
         false,
         false},
        {"fractions dropped",
         "2013-04-29 10:00:01.999",
         "2013-04-29 10:00:03.001",
         2,
         {1, 42, 3, 82},
         false,
         false},
    };
    for (const Case& c : cases) {
        // Resets only the runs and lines; each Build replaces the bars and cut sets, so no case
        // leaks into the next.
        window = ProcessWindow();
        AddRun(4, c.creation, c.destruction, c.line);
        Build();
        EXPECT_EQ(layout.bars, (Bars{{4, c.bar}})) << c.name;
        EXPECT_EQ(layout.startedBefore.count(4) == 1, c.startedBefore) << c.name;
        EXPECT_EQ(layout.endsAfter.count(4) == 1, c.endsAfter) << c.name;
    }
}

TEST_F(BuildLayoutTest, ZeroLengthWindowGivesZeroWidthBarsAtTheOrigin) {
    // A frame of 59 gives a zero-length window, so each run here, whether before, on or across
    // 10:00, collapses to x 0.
    SetWindowStart(shown.window, At("2013-04-29 10:00:00"), 59);
    AddRun(1, "2013-04-29 09:59:00", "2013-04-29 10:00:30", 1);
    AddRun(2, "2013-04-29 10:00:00", "2013-04-29 10:00:00", 2);
    AddRun(3, "2013-04-29 09:00:00", "2013-04-29 10:00:00", 3);

    Build();
    EXPECT_EQ(layout.bars, (Bars{{1, {0, 1, 0, 41}}, {2, {0, 42, 0, 82}}, {3, {0, 83, 0, 123}}}));
}

TEST_F(BuildLayoutTest, RunWithoutLineIsReportedAndGetsNoBar) {
    AddRun(1, "2013-04-29 10:01:00", "2013-04-29 10:02:00", 1);
    AddRun(2, "2013-04-29 10:01:00", "2013-04-29 10:02:00", 2);
    AddRun(3, "2013-04-29 09:01:00", "2013-04-29 10:30:00", 3);
    // Run 2 keeps its times but loses its line: the build reports it once and skips it, while runs
    // 1 and 3 still get bars and the status text is still written.
    window.lineMap.erase(2);

    Build();
    EXPECT_EQ(layout.bars, (Bars{{1, {60, 1, 120, 41}}, {3, {0, 83, 1260, 123}}}));
    EXPECT_EQ(TraceMessages(), Strings{"View_Events Could not find line for process"});
    EXPECT_EQ(shell.statusTexts.size(), 1u);
}

// Such a run was given no line when it was loaded; that is no lost step with the line map.
TEST_F(BuildLayoutTest, RunWithUnreadableTimesGetsNoBarAndNoReport) {
    AddRun(1, "2013-04-29 10:01:00", "2013-04-29 10:02:00", 1);
    // Time() is not-a-date-time; run 3 has a readable start but no end, and is skipped the same
    // way.
    window.runMap[2] = ProcessSpan{Time(), Time(), 2};
    window.runMap[3] = ProcessSpan{At("2013-04-29 10:05:00"), Time(), 3};

    Build();
    EXPECT_EQ(layout.bars, (Bars{{1, {60, 1, 120, 41}}}));
    EXPECT_TRUE(layout.startedBefore.empty());
    EXPECT_TRUE(layout.endsAfter.empty());
    EXPECT_TRUE(TraceMessages().empty());
}

TEST_F(BuildLayoutTest, RebuildReplacesBarsAndCutSets) {
    AddRun(1, "2013-04-29 09:58:00", "2013-04-29 10:30:00", 1);
    Build();
    window = ProcessWindow();
    AddRun(2, "2013-04-29 10:01:00", "2013-04-29 10:02:00", 1);
    shown.selectedProcess = 1;

    Build();
    EXPECT_EQ(layout.bars, (Bars{{2, {60, 1, 120, 41}}}));
    EXPECT_TRUE(layout.startedBefore.empty());
    EXPECT_TRUE(layout.endsAfter.empty());
    // The build leaves the selection alone, even though run 1 no longer has a bar.
    EXPECT_EQ(shown.selectedProcess, 1);
}

// The model is complete either way; only the status text is lost, with a report.
TEST_F(BuildLayoutTest, StatusTextFailuresAreReportedAsViewEvents) {
    AddRun(1, "2013-04-29 10:01:00", "2013-04-29 10:02:00", 1);
    // The shell records the text but reports that it was not taken.
    shell.accepts = false;
    Build();
    ASSERT_FALSE(TraceMessages().empty());
    EXPECT_THAT(TraceMessages()[0], testing::StartsWith("View_Events "));
    EXPECT_EQ(layout.bars.size(), 1u);

    // A fresh store and trace, so the second half checks only the clock failure.
    RemoveStoreAndTrace();
    StoreBuilder{TestStorePath()};
    shell = RecordingShell();
    SetLocalClockForTesting(FailingClock);
    Build();
    EXPECT_TRUE(shell.statusTexts.empty());
    EXPECT_EQ(layout.bars.size(), 1u);
    // TraceLines gives whole lines, so only the end, which is the exception's text, is compared.
    EXPECT_THAT(TraceLines(), testing::ElementsAre(testing::EndsWith(
                                  " View_Events could not convert calendar time to local time")));
}

// A new session is not ready, has no window start and selects 0; SetReady only toggles the flag.
TEST(TimelineSessionReady, StartsClearAndCarriesTheFlag) {
    TimelineSession shown;
    EXPECT_FALSE(shown.IsReady());
    EXPECT_TRUE(shown.window.start.is_not_a_date_time());
    EXPECT_EQ(shown.selectedProcess, 0);
    shown.SetReady(true);
    EXPECT_TRUE(shown.IsReady());
    shown.SetReady(false);
    EXPECT_FALSE(shown.IsReady());
}

}  // namespace
