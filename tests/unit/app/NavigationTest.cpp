/*
 * Drives the navigation commands (typed jump, Left and Right, the arrow keys, Go to Start and End,
 * and zoom) against a store of nine runs. Each test checks the window shown, the window kept as
 * previous, the bars laid out, the status texts, the message boxes and how many workers started. A
 * command starts a load through the fixture's frame, and DeliverCompletions hands the completion
 * back, which repaints and sets the scroll height and the date box. Commands are refused before a
 * window is ready and while a load is under way. A page, Go to End or zoom that finds no runs
 * shows a box and puts the previous window back.
 */
#include "CommandTesting.h"
#include "VXQuery/app/LoadCompletion.h"
#include "VXQuery/app/Navigation.h"
#include "VXQuery/app/QueryCommand.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using Ids = std::vector<std::int32_t>;

// The twenty-minute window that a typed jump to 12:00 shows, in the form Shown() returns.
const char Noon[] = "2013-Apr-29 12:00:00 - 2013-Apr-29 12:20:00";
// The box text a move gets when its new window holds no runs.
const char NoProcesses[] = "No processes: There are no processes to be shown in the next period";

// Runs around noon of 29 April 2013; the window from 12:00 to 12:20 needs five lines.
class NavigationTest : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        StoreBuilder store(TestStorePath());
        store.AddRun({1, "2013-04-29 11:45:00", "2013-04-29 11:50:00"});
        store.AddRun({2, "2013-04-29 12:05:00", "2013-04-29 12:10:00"});
        store.AddRun({3, "2013-04-29 12:02:00", "2013-04-29 12:15:00"});
        store.AddRun({4, "2013-04-29 12:25:00", "2013-04-29 12:30:00"});
        // Run 5 begins hours before noon but reaches into the noon window, so Go to Start can move
        // back to its creation at 09:15:07.
        store.AddRun({5, "2013-04-29 09:15:07", "2013-04-29 12:12:00"});
        store.AddRun({6, "2013-04-29 12:16:00", "2013-04-29 13:30:00"});  // ends last
        store.AddRun({7, "2013-04-29 12:03:00", "2013-04-29 12:14:00"});
        store.AddRun({8, "2013-04-29 12:04:00", "2013-04-29 12:13:00"});
        // Run 9 lies outside the noon window, and appears only in a window that begins at run 5's
        // creation.
        store.AddRun({9, "2013-04-29 09:20:00", "2013-04-29 09:25:00"});
    }

    // A typed jump to noon, shown.
    void LoadNoon() {
        Query("2013-04-29 12:00");
        // The completion is delivered here so that every case starts from a finished noon load.
        DeliverCompletions();
        ASSERT_EQ(Shown(), Noon);
    }

    // The rowids of the laid-out bars, in the layout container's order. The expected lists give
    // them ascending.
    Ids BarIds() const {
        Ids ids;
        for (const auto& [id, bar] : state.timeline.layout.bars) {
            ids.push_back(id);
        }
        return ids;
    }

    // Formats the window kept before the last move, in the same form as Shown().
    std::string Previous() const {
        return SimpleText(state.loads.previousWindow.start) + " - " +
               SimpleText(state.loads.previousWindow.end);
    }
};

TEST_F(NavigationTest, TypedJumpRightAfterStartUpLoadsTheFirstWindow) {
    Query("2013-04-29 12:00");

    // The first load places the splitter once. Runs 1, 4 and 9 lie outside 12:00 to 12:20, so they
    // get no bar.
    EXPECT_EQ(frame.splitterPlacements, 1);
    EXPECT_EQ(Shown(), Noon);
    EXPECT_TRUE(state.timeline.IsReady());
    EXPECT_FALSE(state.LoadUnderWay());
    EXPECT_EQ(BarIds(), (Ids{2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(frame.StatusTexts(), (Strings{"Working...", "Queried at 2013-Apr-29 14:03:07"}));
    // No window existed before this load, so there is nothing to keep as previous.
    EXPECT_TRUE(state.loads.previousWindow.start.is_not_a_date_time());

    // The inline worker posts exactly one completion, carrying false, and the test feeds it to
    // LoadCompleted by hand.
    EXPECT_EQ(frame.TakeCompletions(), std::vector<bool>{false});
    frame.Show(LoadCompleted(context, false));
    EXPECT_EQ(frame.scrollHeights, std::vector<int>{296});  // five lines
    EXPECT_EQ(frame.invalidations, 1);
    EXPECT_EQ(frame.dateBoxText, "2013-04-29 12:00");
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(NavigationTest, LeftRightAndTheArrowKeysPageByTheWindowLength) {
    // Each case names a command, the window it must show afterwards and the date box text it must
    // leave.
    const struct {
        const char* name;
        std::function<FrameUpdate(const CommandContext&)> command;
        const char* shown;  // "" when the window must not move
        const char* dateBox;
    } cases[] = {
        {"Left", Left, "2013-Apr-29 11:40:00 - 2013-Apr-29 12:00:00", "2013-04-29 11:40"},
        {"Right", Right, "2013-Apr-29 12:20:00 - 2013-Apr-29 12:40:00", "2013-04-29 12:20"},
        {"left arrow", [](const CommandContext& c) { return KeyDown(c, KeyLeft); },
         "2013-Apr-29 11:40:00 - 2013-Apr-29 12:00:00", "2013-04-29 11:40"},
        {"right arrow", [](const CommandContext& c) { return KeyDown(c, KeyRight); },
         "2013-Apr-29 12:20:00 - 2013-Apr-29 12:40:00", "2013-04-29 12:20"},
        {"down arrow", [](const CommandContext& c) { return KeyDown(c, 40); }, "",
         "2013-04-29 12:00"},
    };
    for (const auto& c : cases) {
        LoadNoon();
        // Paging sets the date box's text but must leave its list alone.
        frame.dateBoxList = {"kept"};
        frame.Show(c.command(context));
        DeliverCompletions();
        // The down-arrow case keeps the noon window.
        EXPECT_EQ(Shown(), c.shown[0] ? c.shown : Noon) << c.name;
        EXPECT_EQ(frame.dateBoxText, c.dateBox) << c.name;
        EXPECT_EQ(frame.dateBoxList, Strings{"kept"}) << c.name;
        // Only a move that loaded a new window keeps noon as previous and reports the new query.
        if (c.shown[0]) {
            EXPECT_EQ(Previous(), Noon) << c.name;
            EXPECT_EQ(frame.StatusTexts().back(), "Queried at 2013-Apr-29 14:03:07") << c.name;
        }
    }
    // No case shows a box: 11:40 to 12:00 holds runs 1 and 5, and 12:20 to 12:40 holds runs 4 and
    // 6.
    EXPECT_TRUE(frame.Messages().empty());
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(NavigationTest, BeforeAnyLoadNothingMoves) {
    // A selection alone is not enough, because no window has been loaded yet.
    state.timeline.selectedProcess = 5;
    for (const auto& command : {Left, Right, GoToStart, GoToEnd}) {
        frame.Show(command(context));
    }
    frame.Show(KeyDown(context, KeyRight));

    EXPECT_EQ(frame.WorkersStarted(), 0);
    EXPECT_EQ(frame.splitterPlacements, 0);
    EXPECT_TRUE(state.timeline.window.start.is_not_a_date_time());
    EXPECT_TRUE(state.loads.previousWindow.start.is_not_a_date_time());
    EXPECT_TRUE(frame.StatusTexts().empty());
    EXPECT_TRUE(frame.Messages().empty());
}

// The interface thread clears ready and marks the load before the worker runs, so nothing moves
// the window under it, not even in the moment after the worker has set ready again.
TEST_F(NavigationTest, NothingMovesTheWindowWhileALoadIsUnderWay) {
    LoadNoon();
    state.timeline.selectedProcess = 5;
    // Under the deferred start, the worker for Right runs only when RunDeferredWorker is called.
    frame.workerStart = WorkerStart::Deferred;
    frame.Show(Right(context));
    // Two workers have started: one for the noon load and one for Right.
    ASSERT_EQ(frame.WorkersStarted(), 2);
    EXPECT_FALSE(state.timeline.IsReady());
    EXPECT_TRUE(state.LoadUnderWay());

    for (const bool workerSetReady : {false, true}) {
        state.timeline.SetReady(workerSetReady);
        frame.Show(Left(context));
        frame.Show(Right(context));
        frame.Show(KeyDown(context, KeyLeft));
        frame.Show(GoToStart(context));
        frame.Show(GoToEnd(context));
        // The typed jump is refused as well.
        Query("2013-04-29 08:00");
        // Right already set the new window before its worker ran, and every later command leaves
        // it there.
        EXPECT_EQ(Shown(), "2013-Apr-29 12:20:00 - 2013-Apr-29 12:40:00");
        EXPECT_EQ(Previous(), Noon);
        EXPECT_EQ(frame.WorkersStarted(), 2);
    }

    // Ending the load is enough to accept commands again, even though no completion has been
    // delivered.
    frame.RunDeferredWorker();
    EXPECT_FALSE(state.LoadUnderWay());
    // Runs 4 and 6 are the ones that overlap 12:20 to 12:40.
    EXPECT_EQ(BarIds(), (Ids{4, 6}));
    frame.Show(Left(context));
    EXPECT_EQ(frame.WorkersStarted(), 3);
}

TEST_F(NavigationTest, GoToStartShowsTheWindowFromTheSelectedRunsCreation) {
    LoadNoon();
    state.timeline.selectedProcess = 5;
    // Run 5 was created at 09:15:07, so the window runs twenty minutes from that second and brings
    // in run 9 (09:20 to 09:25).
    frame.Show(GoToStart(context));
    DeliverCompletions();
    EXPECT_EQ(Shown(), "2013-Apr-29 09:15:07 - 2013-Apr-29 09:35:07");
    EXPECT_EQ(Previous(), Noon);
    EXPECT_EQ(frame.dateBoxText, "2013-04-29 09:15");
    EXPECT_EQ(state.timeline.layout.bars.count(9), 1u);
    // Go to Start places the splitter again, as the typed jump does.
    EXPECT_EQ(frame.splitterPlacements, 2);
}

TEST_F(NavigationTest, GoToEndPastTheLastRunPutsThePreviousWindowBackAfterTheBox) {
    LoadNoon();
    const Strings statusBefore = frame.StatusTexts();
    // Run 6 ends at 13:30, the latest end in the store, so the window after it holds no runs.
    state.timeline.selectedProcess = 6;
    frame.Show(GoToEnd(context));

    EXPECT_EQ(frame.Messages(), Strings{NoProcesses});
    EXPECT_EQ(Shown(), Noon);
    EXPECT_TRUE(state.timeline.IsReady());
    EXPECT_FALSE(state.LoadUnderWay());
    EXPECT_EQ(BarIds(), (Ids{2, 3, 5, 6, 7, 8}));
    // Because the load was turned back, the status keeps the noon query's text.
    EXPECT_EQ(frame.StatusTexts(), statusBefore);
    // A view may have painted nothing while the load was under way: the views repaint, and the
    // date box keeps what it holds.
    frame.dateBoxText = "typed meanwhile";
    // The completion must repaint once and must not overwrite the text typed into the date box.
    const int invalidations = frame.invalidations;
    DeliverCompletions();
    EXPECT_EQ(frame.invalidations, invalidations + 1);
    EXPECT_EQ(frame.dateBoxText, "typed meanwhile");

    // Paging goes on from the restored noon window.
    frame.Show(Left(context));
    EXPECT_EQ(Shown(), "2013-Apr-29 11:40:00 - 2013-Apr-29 12:00:00");
}

TEST_F(NavigationTest, GoToStartAndEndNeedASelectedRunOfTheLoadedWindow) {
    LoadNoon();
    // A selection of 0, of run 1 (outside the noon window) or of an absent rowid starts no worker,
    // so the count stays at the noon load's one.
    for (const std::int32_t selected : {0, 1, 99}) {
        state.timeline.selectedProcess = selected;
        frame.Show(GoToStart(context));
        frame.Show(GoToEnd(context));
    }
    EXPECT_EQ(frame.WorkersStarted(), 1);
    EXPECT_EQ(Shown(), Noon);
}

TEST_F(NavigationTest, TypedJumpToAnEmptyTimeLeavesNothingToPageUntilALaterJump) {
    LoadNoon();
    Query("2013-04-29 20:00");
    // A typed jump with no runs shows no box, unlike paging. It moves the window and leaves the
    // timeline not ready.
    EXPECT_EQ(frame.StatusTexts().back(), "No results.");
    EXPECT_FALSE(state.timeline.IsReady());
    EXPECT_EQ(Shown(), "2013-Apr-29 20:00:00 - 2013-Apr-29 20:20:00");
    EXPECT_TRUE(frame.Messages().empty());
    // The noon bars must not stay on screen: the completion repaints the views, which are empty.
    const std::vector<int> scrollHeights = frame.scrollHeights;
    const int invalidations = frame.invalidations;
    DeliverCompletions();
    EXPECT_EQ(frame.invalidations, invalidations + 1);
    // No scroll height is set for an empty window, but the views are still invalidated.
    EXPECT_EQ(frame.scrollHeights, scrollHeights);
    EXPECT_EQ(frame.dateBoxText, "2013-04-29 20:00");

    frame.Show(Left(context));
    frame.Show(Right(context));
    frame.Show(KeyDown(context, KeyLeft));
    // Paging is refused while the timeline is not ready, so only the two typed jumps have started
    // workers.
    EXPECT_EQ(frame.WorkersStarted(), 2);
    EXPECT_EQ(Shown(), "2013-Apr-29 20:00:00 - 2013-Apr-29 20:20:00");

    // A typed jump is still accepted, and it loads runs 4 and 6.
    Query("2013-04-29 12:20");
    EXPECT_TRUE(state.timeline.IsReady());
    EXPECT_EQ(BarIds(), (Ids{4, 6}));
    EXPECT_EQ(frame.dateBoxText, "2013-04-29 12:20");
}

TEST_F(NavigationTest, WorkerThatCannotStartLeavesTheWindowAsItWas) {
    frame.workerStart = WorkerStart::Failing;
    Query("2013-04-29 12:00");
    // A worker that fails to start leaves no window and no load marked as under way.
    EXPECT_TRUE(state.timeline.window.start.is_not_a_date_time());
    EXPECT_FALSE(state.timeline.IsReady());
    EXPECT_FALSE(state.LoadUnderWay());

    frame.workerStart = WorkerStart::Inline;
    LoadNoon();
    frame.workerStart = WorkerStart::Failing;
    frame.Show(Right(context));
    // The failed Right leaves the noon window, and the timeline stays ready.
    EXPECT_EQ(Shown(), Noon);
    EXPECT_TRUE(state.timeline.IsReady());
    EXPECT_FALSE(state.LoadUnderWay());
    EXPECT_EQ(frame.splitterPlacements, 2);  // the two typed jumps
    EXPECT_EQ(frame.StatusTexts().back(), "Could not start loading.");
    // Each of the two failed starts traces one line.
    EXPECT_EQ(TraceMessages(), Strings(2, "Control Could not start a worker"));

    frame.workerStart = WorkerStart::Inline;
    // Once workers start again, paging works, so the failure left nothing blocked.
    frame.Show(Right(context));
    EXPECT_EQ(Shown(), "2013-Apr-29 12:20:00 - 2013-Apr-29 12:40:00");
}

// A completion can reach the frame after a later command has started another load; the model is
// then that load's.
TEST_F(NavigationTest, CompletionAfterALaterLoadBeganOnlyRepaints) {
    Query("2013-04-29 12:00");
    frame.workerStart = WorkerStart::Deferred;
    // The noon completion has not been delivered yet when Right starts the next load.
    frame.Show(Right(context));
    DeliverCompletions();
    // A stale completion only invalidates: it sets no scroll height and does not yet show the
    // 12:20 date.
    EXPECT_TRUE(frame.scrollHeights.empty());
    EXPECT_EQ(frame.invalidations, 1);
    EXPECT_EQ(frame.dateBoxText, "2013-04-29 12:00");

    frame.RunDeferredWorker();
    DeliverCompletions();
    // Once the worker has run, its completion sets the height for runs 4 and 6 and the new date.
    EXPECT_EQ(frame.scrollHeights, std::vector<int>{173});  // two lines
    EXPECT_EQ(frame.invalidations, 2);
    EXPECT_EQ(frame.dateBoxText, "2013-04-29 12:20");
}

}  // namespace

namespace {

// Zooming keeps the window's start and gives it the new level's length; paging, Go to Start and
// the typed jump then take that length, and a zoom into a window without runs changes nothing.
TEST_F(NavigationTest, ZoomKeepsTheStartAndEveryMoveTakesTheNewLength) {
    LoadNoon();
    // One zoom step doubles the window to forty minutes. Forty minutes is 2400 s, and at 2 s per
    // pixel that is 1200 pixels wide.
    frame.Show(ZoomOut(context));
    DeliverCompletions();
    EXPECT_EQ(Shown(), "2013-Apr-29 12:00:00 - 2013-Apr-29 12:40:00");
    EXPECT_EQ(frame.StatusTexts().back(), "Queried at 2013-Apr-29 14:03:07 (2 s per pixel)");
    frame.Show(ZoomOut(context));
    DeliverCompletions();
    frame.Show(ZoomOut(context));
    DeliverCompletions();
    EXPECT_EQ(Shown(), "2013-Apr-29 12:00:00 - 2013-Apr-29 15:20:00");
    // At 10 s per pixel from 12:00, run 6 spans 12:16 to 13:30, which is 960 s to 5400 s, so its
    // bar runs from x 96 to x 540.
    EXPECT_EQ(state.timeline.layout.bars.at(6), (Rect{96, state.timeline.layout.bars.at(6).top, 540,
                                                      state.timeline.layout.bars.at(6).bottom}));

    // A step pages by the zoomed length of 200 minutes, so the window becomes 08:40 to 12:00.
    frame.Show(StepWindow(context, KeyLeft));
    DeliverCompletions();
    EXPECT_EQ(Shown(), "2013-Apr-29 08:40:00 - 2013-Apr-29 12:00:00");
    state.timeline.selectedProcess = 9;
    // Go to Start keeps the zoomed length from run 9's creation at 09:20.
    frame.Show(GoToStart(context));
    DeliverCompletions();
    EXPECT_EQ(Shown(), "2013-Apr-29 09:20:00 - 2013-Apr-29 12:40:00");
    Query("2013-04-29 12:00");
    DeliverCompletions();
    EXPECT_EQ(Shown(), "2013-Apr-29 12:00:00 - 2013-Apr-29 15:20:00");

    for (int step = 0; step < 9; ++step) {
        frame.Show(ZoomOut(context));
        DeliverCompletions();
    }
    // Nine more steps reach 300 s per pixel, and 1200 pixels × 300 s = 100 hours, which ends the
    // window on 3 May at 16:00.
    EXPECT_EQ(state.timeline.window.secondsPerPixel, 300);
    EXPECT_EQ(Shown(), "2013-Apr-29 12:00:00 - 2013-May-03 16:00:00");

    // From 13:31 only a run in the evening: the first twenty minutes hold nothing.
    StoreBuilder(TestStorePath()).AddRun({10, "2013-04-29 18:00:00", "2013-04-29 18:05:00"});
    Query("2013-04-29 13:31");
    // Run 6 ends at 13:30, one minute before this window begins, so only run 10 remains.
    DeliverCompletions();
    EXPECT_EQ(BarIds(), Ids{10});
    // At one second per pixel the window would be 13:31 to 13:51, which holds no runs, so the box
    // appears and the zoom level and window stay.
    frame.Show(ActualSize(context));
    DeliverCompletions();
    EXPECT_EQ(frame.Messages().back(), NoProcesses);
    EXPECT_EQ(Shown(), "2013-Apr-29 13:31:00 - 2013-May-03 17:31:00");
    EXPECT_EQ(state.timeline.window.secondsPerPixel, 300);
}

}  // namespace
