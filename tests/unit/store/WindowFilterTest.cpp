/*
 * Tests turn a window's start and frame width into its end and into WHERE clauses over julian
 * days, then run those clauses against built stores to see which Process IDs they select.
 * BuildWindowFilter sets the window's bounds and returns WindowBounds, which WindowClauseOf
 * renders as text; BuildRangeFilter takes two bounds directly and also demands an end. A bound
 * with no julian day, or a store that cannot be opened, gives StoreSql::NoRunsFilter and trace
 * records. Store tests write their rows at TestStorePath before querying TestStore.
 */
#include "StoreQueryTesting.h"
#include "support/StoreBuilder.h"
#include "VXQuery/store/StoreSql.h"
#include "VXQuery/store/WindowFilter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Strings = std::vector<std::string>;
using Ids = std::vector<int>;

class WindowFilter : public StoreTest {};

// The cases show whole sixtieths of the width as minutes: 1024 gives 17, 1260 gives 21, 60 gives
// 1, while 59 and 0 give none, so the end equals the start.
TEST(TimeWindowLength, OneMinutePerSixtyPixelsOfFrame) {
    const struct {
        int frameWidth;
        const char* end;
    } cases[] = {
        {1024, "2013-04-29 10:17:00"}, {1260, "2013-04-29 10:21:00"}, {60, "2013-04-29 10:01:00"},
        {59, "2013-04-29 10:00:00"},   {0, "2013-04-29 10:00:00"},
    };
    for (const auto& c : cases) {
        TimeWindow window;
        EXPECT_EQ(SetWindowStart(window, At("2013-04-29 10:00:00"), c.frameWidth), At(c.end));
        EXPECT_EQ(window.start, At("2013-04-29 10:00:00"));
        EXPECT_EQ(window.end, At(c.end)) << c.frameWidth;
    }
}

// The minutes are scaled by secondsPerPixel: 1260 gives 21 minutes times 300, which is 6300
// minutes or 4 days 9 hours, so the end is May 3 at 19:00. 1024 at 10 gives 170 minutes, so 12:50.
TEST(TimeWindowLength, ZoomedOutTheSameMinutesTimesTheSecondsPerPixel) {
    TimeWindow window;
    window.secondsPerPixel = 300;
    EXPECT_EQ(SetWindowStart(window, At("2013-04-29 10:00:00"), 1260), At("2013-05-03 19:00:00"));
    window.secondsPerPixel = 10;
    EXPECT_EQ(SetWindowStart(window, At("2013-04-29 10:00:00"), 1024), At("2013-04-29 12:50:00"));
}

// Midnight of 2013-04-29 is julian day 2456411.5, and 17 minutes is 17/1440 of a day, about
// 0.01180556. The window clause lets a run created inside have no end; the range clause adds
// Destruction NOTNULL to that branch as well.
TEST_F(WindowFilter, ClauseTextIsExactWithTheEnginesJulianDays) {
    TimeWindow window;
    const std::string windowFilter =
        WindowClauseOf(BuildWindowFilter(TestStore(), window, At("2013-04-29 00:00:00"), 1024));
    EXPECT_EQ(
        windowFilter,
        " WHERE ( CreationTime>2456411.5 AND CreationTime<2456411.51180556) OR ( "
        "Destruction<2456411.51180556 AND Destruction>2456411.5 AND Destruction NOTNULL) OR "
        "( CreationTime<2456411.5 AND Destruction>2456411.51180556 AND Destruction NOTNULL) ");
    EXPECT_EQ(window.start, At("2013-04-29 00:00:00"));
    EXPECT_EQ(window.end, At("2013-04-29 00:17:00"));

    EXPECT_EQ(BuildRangeFilter(TestStore(), window.start, window.end),
              " WHERE ( CreationTime>2456411.5 AND CreationTime<2456411.51180556 AND Destruction "
              "NOTNULL ) OR ( Destruction<2456411.51180556 AND Destruction>2456411.5 AND "
              "Destruction NOTNULL) OR ( CreationTime<2456411.5 AND Destruction>2456411.51180556 "
              "AND Destruction NOTNULL) ");
    EXPECT_TRUE(TraceLines().empty());
}

// The window 12:00 to 12:45 has bounds that are exact in binary (45 minutes is 1/32 of a day),
// so the engine's texts are the bounds themselves and only the comparisons decide the edges.
TEST_F(WindowFilter, ComparisonsAreStrictAndRangeNeedsAnEnd) {
    StoreBuilder store(TestStorePath());
    const RunRow runs[] = {
        {1, "2013-04-29 12:00:00", "2013-04-29 13:00:00"},  // created at the start, ends after
        {2, "2013-04-29 11:00:00", "2013-04-29 12:45:00"},  // ends exactly at the end
        {3, "2013-04-29 11:00:00", nullptr},                // before the start, no end
        {4, "2013-04-29 12:10:00", nullptr},                // inside, no end
        {5, "2013-04-29 12:10:00", "2013-04-29 12:11:00"},  // inside
        {6, "2013-04-29 11:00:00", "2013-04-29 12:00:01"},  // ends inside
        {7, "2013-04-29 11:00:00", "2013-04-29 13:00:00"},  // spans the window
        {8, "2013-04-29 12:45:00", "2013-04-29 13:00:00"},  // created exactly at the end
        {9, "2013-04-29 11:00:00", "2013-04-29 12:00:00"},  // ends exactly at the start
        {10, "2013-04-29 12:44:59", "2013-04-29 13:00:00"},
    };
    for (const RunRow& run : runs) {
        store.AddRun(run);
    }
    TimeWindow window;
    // 2700 pixels is 45 minutes, so the window is 12:00 to 12:45. Runs 1, 2, 8 and 9 touch a bound
    // only at its exact value, and strict comparisons drop them; run 3 has no end and was created
    // before the start.
    EXPECT_EQ(SelectedIds(WindowClauseOf(
                  BuildWindowFilter(TestStore(), window, At("2013-04-29 12:00:00"), 2700))),
              (Ids{4, 5, 6, 7, 10}));
    // The range clause also demands an end for runs created inside, so run 4 drops out.
    EXPECT_EQ(SelectedIds(BuildRangeFilter(TestStore(), At("2013-04-29 12:00:00"),
                                           At("2013-04-29 12:45:00"))),
              (Ids{5, 6, 7, 10}));
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(WindowFilter, WindowOfZeroLengthSelectsOnlyEndedRunsSpanningTheInstant) {
    StoreBuilder store(TestStorePath());
    store.AddRun({1, "2013-04-29 11:00:00", "2013-04-29 13:00:00"});
    store.AddRun({2, "2013-04-29 12:00:00", "2013-04-29 13:00:00"});
    store.AddRun({3, "2013-04-29 11:00:00", "2013-04-29 12:00:00"});
    store.AddRun({4, "2013-04-29 11:00:00", nullptr});
    TimeWindow window;
    const std::string filter =
        WindowClauseOf(BuildWindowFilter(TestStore(), window, At("2013-04-29 12:00:00"), 59));
    EXPECT_EQ(window.end, window.start);
    EXPECT_EQ(SelectedIds(filter), Ids{1});
}

TEST_F(WindowFilter, BoundWithoutJulianDayGivesAClauseSelectingNothing) {
    StoreBuilder store(TestStorePath());
    store.AddRun({1, "2013-04-29 11:00:00", "2013-04-29 13:00:00"});

    TimeWindow window;
    window.start = At("2013-04-29 11:00:00");
    // Time() has no julian day: the bounds come back false and the window's start is reset to
    // not-a-date-time.
    const WindowBounds windowBounds = BuildWindowFilter(TestStore(), window, Time(), 1024);
    EXPECT_FALSE(windowBounds);
    const std::string windowFilter = WindowClauseOf(windowBounds);
    EXPECT_TRUE(window.start.is_not_a_date_time());
    const std::string fromUnset = BuildRangeFilter(TestStore(), Time(), At("2013-04-29 13:00:00"));
    const std::string toInfinity = BuildRangeFilter(TestStore(), At("2013-04-29 11:00:00"),
                                                    Time(boost::posix_time::pos_infin));

    for (const std::string& filter : {windowFilter, fromUnset, toInfinity}) {
        EXPECT_EQ(filter, StoreSql::NoRunsFilter);
        EXPECT_EQ(SelectedIds(filter), Ids{});
    }
    // The window filter reports under VXQuery and the range filter under Control, one record for
    // each failure.
    EXPECT_EQ(TraceMessages(),
              (Strings{"VXQuery Error constructing query", "Control Error constructing query",
                       "Control Error constructing query"}));
}

TEST_F(WindowFilter, UnopenableStoreReportsTheEnginesTextThenTheMissingValues) {
    // A directory at the store path cannot be opened as a database, so the engine's message comes
    // first, followed by the query error.
    std::filesystem::create_directory(TestStorePath());
    TimeWindow window;
    EXPECT_EQ(BuildWindowFilter(TestStore(), window, At("2013-04-29 12:00:00"), 1024),
              WindowBounds());
    std::filesystem::remove(TestStorePath());
    EXPECT_EQ(TraceMessages(), (Strings{"VXQuery unable to open database file",
                                        "VXQuery Error constructing query"}));
}

}  // namespace
