/*
 * Exercises the date box's drill-down through Query, against stores that each test builds. A year
 * lists its months, a month its days and a day its hours, counting only periods that some ended
 * run overlaps. Unreadable input only sets a status text. A failing probe is traced while the
 * others still list. When the run index cannot give the figures for a list, they come later from a
 * worker, and only to the list they were counted for.
 */
#include "CommandTesting.h"
#include "VXQuery/app/QueryCommand.h"
#include "VXQuery/store/PeriodCounts.h"
#include "support/RunIndexTesting.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

namespace {

using Strings = std::vector<std::string>;

class DrillDownTest : public CommandTest {};

// The dates of the first count days of month ("2013-02").
Strings DaysOf(const char* month, int count) {
    Strings days;
    for (int day = 1; day <= count; ++day) {
        // Days below 10 are zero-padded, so day 5 of "2013-02" gives "2013-02-05".
        days.push_back(std::string(month) + (day < 10 ? "-0" : "-") + std::to_string(day));
    }
    return days;
}

// A run crossing a boundary lists both sides. Run 3 gives the days 04-29 and 04-30 and the hours
// 23:00 and 00:00. Run 5 lists January to March and every day of February.
TEST_F(DrillDownTest, ListsThePeriodsThatHoldEndedRuns) {
    StoreBuilder store(TestStorePath());
    store.AddRun({1, "2013-01-15 10:00:00", "2013-01-15 10:30:00"});
    store.AddRun({2, "2013-04-29 13:10:00", "2013-04-29 13:20:00"});
    store.AddRun({3, "2013-04-29 23:50:00", "2013-04-30 00:10:00"});
    store.AddRun({4, "2013-06-10 08:00:00", nullptr});  // still running: June holds no ended run
    store.AddRun({5, "2013-01-31 12:00:00", "2013-03-01 12:00:00"});
    // This run spans February 2012, a leap year, so that month lists 29 days.
    store.AddRun({6, "2012-01-31 12:00:00", "2012-03-01 12:00:00"});
    // Crosses the new year, so 2013 lists December and 2014 lists January.
    store.AddRun({7, "2013-12-31 23:30:00", "2014-01-01 00:30:00"});

    const struct {
        const char* text;
        Strings list;
    } cases[] = {
        {"2013", {"2013-01", "2013-02", "2013-03", "2013-04", "2013-12"}},
        {"2014", {"2014-01"}},
        {"2013-04", {"2013-04-29", "2013-04-30"}},
        {"2013/04", {"2013-04-29", "2013-04-30"}},
        {"2013-06", {}},
        {"2013-02", DaysOf("2013-02", 28)},
        {"2012-02", DaysOf("2012-02", 29)},
        {"2013-04-29", {"2013-04-29 13:00", "2013-04-29 23:00"}},
        {"2013-04-30", {"2013-04-30 00:00"}},
    };
    for (const auto& c : cases) {
        // Seeded so that a list that was not replaced shows up.
        frame.dateBoxList = {"earlier"};
        Query(c.text);
        EXPECT_EQ(frame.dateBoxList, c.list) << c.text;
        // Drilling down empties the text that was typed.
        EXPECT_EQ(frame.dateBoxText, "") << c.text;
        // Figures come exactly when there are items, and at once, since no worker starts here.
        EXPECT_EQ(frame.dateBoxFigures.has_value(), !c.list.empty()) << c.text;
    }
    EXPECT_TRUE(frame.StatusTexts().empty());
    EXPECT_EQ(frame.WorkersStarted(), 0);
    EXPECT_TRUE(frame.figuresMatchedList);
    EXPECT_EQ(frame.splitterPlacements, 0);
    EXPECT_TRUE(TraceLines().empty());
}

// No store exists: a probe would leave a trace record.
TEST_F(DrillDownTest, UnreadableInputOnlySaysWhatWasExpected) {
    // Only the month out of range, 2013-13, empties the box. Every other input leaves both the
    // list and the text as they were.
    const struct {
        const char* text;
        const char* status;  // "" for none
        bool emptiesBox;
    } cases[] = {
        {"13-4", "Input expected YYYY", false},
        {"abcd", "Input expected YYYY", false},
        {"0999", "Input expected YYYY", false},
        {"2013-13", "Input expected YYYY-MM", true},
        {"2013-04-31", "Input expected YYYY-MM-DD", false},
        {"2013-04-29 1x:00", "Input not in YYYY-MM-DD HH:MM:SS format.", false},
        {"2013-04-29 13:00:00", "", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        RecordingFrame fresh;
        fresh.dateBoxText = c.text;
        fresh.dateBoxList = {"earlier"};
        const CommandContext asked{state, fresh, fresh, inspector};
        fresh.Show(RunQuery(asked));
        // An empty status string means that no status text is expected.
        EXPECT_EQ(fresh.StatusTexts(), c.status[0] ? Strings{c.status} : Strings{}) << c.text;
        EXPECT_EQ(fresh.dateBoxList, c.emptiesBox ? Strings{} : Strings{"earlier"}) << c.text;
        EXPECT_EQ(fresh.dateBoxText, c.emptiesBox ? "" : c.text) << c.text;
        // None of these inputs starts a worker or places the splitter.
        EXPECT_EQ(fresh.WorkersStarted() + fresh.splitterPlacements, 0) << c.text;
    }
    // No input moved the window, which is still unset.
    EXPECT_TRUE(state.timeline.window.start.is_not_a_date_time());
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(DrillDownTest, FailedProbesAreReportedAndTheOthersStillRun) {
    // Without the Process table, each of the twelve month probes fails and is traced, and none
    // lists.
    StoreBuilder(TestStorePath()).Execute("DROP TABLE Process;");
    Query("2013");
    EXPECT_TRUE(frame.dateBoxList.empty());
    EXPECT_EQ(TraceMessages(), Strings(12, "Control no such table: Process"));

    // The end of December 9999 is beyond Boost's dates: that probe alone fails, as reported.
    RemoveStoreAndTrace();
    StoreBuilder store(TestStorePath());
    // November holds the run, so only December's probe fails and 9999-11 is still listed.
    store.AddRun({1, "9999-11-10 10:00:00", "9999-11-10 11:00:00"});
    Query("9999");
    EXPECT_EQ(frame.dateBoxList, Strings{"9999-11"});
    EXPECT_EQ(TraceMessages(), (Strings{"vxshared to_iso_extended_string failed",
                                        "Control Error constructing query"}));
}

// The runs and run time of each listed period, as the literal statement counts them.
Strings LiteralFigures(const std::vector<Period>& periods) {
    // Counts straight from the store, as the reference for what the worker delivers.
    return DescribeCounts(CountRunsOfPeriods(TestStore(), periods));
}

// The figures come after the items from a worker when the index cannot give them (here it never
// answers), and only to the list they were counted for: a list asked for, or emptied, meanwhile
// never receives them. No worker, no figures, and nothing else changes.
TEST_F(DrillDownTest, FiguresFromAWorkerReachOnlyTheirOwnList) {
    StoreBuilder store(TestStorePath());
    store.AddRun({1, "2013-04-29 13:10:00", "2013-04-29 13:20:00"});
    store.AddRun({2, "2013-04-29 13:30:00", "2013-04-29 14:30:00"});
    store.AddRun({3, "2013-05-02 08:00:00", "2013-05-02 08:00:07"});
    RunIndexTesting::Disable(state.runIndex);
    const std::vector<Period> months = {{At("2013-04-01 00:00:00"), At("2013-05-01 00:00:00")},
                                        {At("2013-05-01 00:00:00"), At("2013-06-01 00:00:00")}};
    const std::vector<Period> hours = {{At("2013-04-29 13:00:00"), At("2013-04-29 14:00:00")},
                                       {At("2013-04-29 14:00:00"), At("2013-04-29 15:00:00")}};
    // Run 1 lasts 00:10 and run 2 lasts 01:00, giving April 2 runs and 01:10:00. Run 3 gives May 1
    // run of 00:00:07.
    ASSERT_EQ(LiteralFigures(months), (Strings{"2 01:10:00", "1 00:00:07"}));
    frame.workerStart = WorkerStart::Deferred;

    Query("2013");
    EXPECT_EQ(frame.dateBoxList, (Strings{"2013-04", "2013-05"}));
    // The items are shown before the worker has run.
    EXPECT_FALSE(frame.dateBoxFigures);
    frame.RunDeferredWorker();
    DeliverCompletions();
    EXPECT_EQ(DescribeCounts(frame.dateBoxFigures), LiteralFigures(months));

    // Two queries queue two workers. The first counts the year, whose list the day's list has
    // already replaced.
    Query("2013");
    Query("2013-04-29");
    frame.RunDeferredWorker();
    DeliverCompletions();
    EXPECT_FALSE(frame.dateBoxFigures) << "the year's figures reached the day's list";
    // The second worker counts the day's hours: run 1 falls in 13:00, and run 2 falls in both
    // 13:00 and 14:00.
    frame.RunDeferredWorker();
    DeliverCompletions();
    EXPECT_EQ(frame.dateBoxList, (Strings{"2013-04-29 13:00", "2013-04-29 14:00"}));
    EXPECT_EQ(DescribeCounts(frame.dateBoxFigures), LiteralFigures(hours));

    Query("2013");
    // An invalid month empties the list, so the year's worker has no list left to serve.
    Query("2013-13");
    frame.RunDeferredWorker();
    DeliverCompletions();
    EXPECT_TRUE(frame.dateBoxList.empty());
    EXPECT_FALSE(frame.dateBoxFigures) << "the year's figures reached the emptied list";
    EXPECT_TRUE(frame.figuresMatchedList);

    // The only status text is the one 2013-13 left earlier. A worker that cannot start leaves the
    // items without figures and adds no status text.
    frame.workerStart = WorkerStart::Failing;
    Query("2013");
    EXPECT_EQ(frame.dateBoxList, (Strings{"2013-04", "2013-05"}));
    EXPECT_FALSE(frame.dateBoxFigures);
    EXPECT_EQ(frame.StatusTexts(), Strings{"Input expected YYYY-MM"});
    EXPECT_TRUE(TraceLines().empty());
}

}  // namespace
