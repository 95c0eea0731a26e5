/*
 * Checks how DurationSummary and TotalRunTime add up the ended runs of one CRC in the Process
 * table, and how DurationSummaryText shows the total. Each test builds its rows with StoreBuilder
 * at TestStorePath, then queries through TestStore, then reads TraceLines or TraceMessages to see
 * what was reported. Rows whose times don't parse are reported and left out, and reports stop
 * after ten with a count of the rest.
 */
#include "StoreQueryTesting.h"
#include "support/StoreBuilder.h"
#include "VXQuery/store/DurationSummary.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

class DurationSummaryTest : public StoreTest {};

TEST_F(DurationSummaryTest, SumsEndedRunsOfOneCrcWithDaysBeyondTwentyFourHours) {
    StoreBuilder store(TestStorePath());
    // Run 7 ends 30 hours before it starts and run 8 adds one hour, so CRC 6 totals -29:00:00.
    // Runs 9 and 12 have no end and add nothing. Run 11 differs only in its fifth field and still
    // counts for CRC 4294967295, while run 13 keeps 2147483647 apart from it.
    const RunRow runs[] = {
        {1, "2013-04-01 00:00:00", "2013-04-01 23:59:59", 1, 1, 1},
        {2, "2013-04-01 00:00:00", "2013-04-01 12:00:00", 1, 1, 2},
        {3, "2013-04-03 00:00:00", "2013-04-03 12:00:00", 1, 1, 2},
        {4, "2013-04-01 00:00:00", "2013-04-02 00:59:59", 1, 1, 3},
        {5, "2013-04-01 00:00:00", "2013-04-02 01:00:00", 1, 1, 4},
        {6, "2013-04-01 00:00:00", "2013-04-05 04:00:00", 1, 1, 5},
        {7, "2013-04-02 12:00:00", "2013-04-01 06:00:00", 1, 1, 6},
        {8, "2013-04-01 10:00:00", "2013-04-01 11:00:00", 1, 1, 6},
        {9, "2013-04-01 10:00:00", nullptr, 1, 1, 7},
        {10, "2013-04-01 10:00:00", "2013-04-01 10:30:00", 1, 1, 4294967295u},
        {11, "2014-07-01 10:00:00", "2014-07-01 10:30:00", 1, 2, 4294967295u},
        {12, "2013-04-01 10:00:00", nullptr, 1, 3, 4294967295u},
        {13, "2013-04-01 10:00:00", "2013-04-01 10:30:00", 1, 1, 2147483647u},
    };
    for (const RunRow& run : runs) {
        store.AddRun(run);
    }
    // Up to 24:59:59 the text stays in hours; from 25 hours on, whole days are split off, so 25
    // hours shows as 1 days 01:00:00. CRC 99 has no rows and gives zero.
    const struct {
        std::uint32_t crc;
        const char* total;
    } cases[] = {
        {1, "23:59:59"},        {2, "24:00:00"},           {3, "24:59:59"},
        {4, "1 days 01:00:00"}, {5, "4 days 04:00:00"},    {6, "-29:00:00"},
        {7, "00:00:00"},        {4294967295u, "01:00:00"}, {99, "00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DurationSummary(TestStore(), c.crc), c.total) << c.crc;
    }
    // Ended runs with readable times leave nothing in the trace.
    EXPECT_TRUE(TraceLines().empty());
}

// The total is a duration; the text is only its form, with days beyond 24 whole hours.
TEST_F(DurationSummaryTest, TotalRunTimeIsTheDurationTheTextShows) {
    StoreBuilder store(TestStorePath());
    store.AddRun({1, "2013-04-01 00:00:00", "2013-04-05 04:00:00", 1, 1, 5});
    store.AddRun({2, "2013-04-02 12:00:00", "2013-04-01 06:00:00", 1, 1, 6});
    EXPECT_EQ(TotalRunTime(TestStore(), 5), boost::posix_time::hours(100));
    // A negative total keeps its sign.
    EXPECT_EQ(TotalRunTime(TestStore(), 6), -boost::posix_time::hours(30));
    EXPECT_EQ(TotalRunTime(TestStore(), 99), Duration(0, 0, 0));
    const struct {
        Duration total;
        const char* text;
    } texts[] = {
        {boost::posix_time::hours(24) + boost::posix_time::seconds(3599), "24:59:59"},
        {boost::posix_time::hours(25), "1 days 01:00:00"},
        {boost::posix_time::hours(100), "4 days 04:00:00"},
        {-boost::posix_time::hours(30), "-30:00:00"},
    };
    for (const auto& t : texts) {
        // A negative total stays in hours and is never split into days.
        EXPECT_EQ(DurationSummaryText(t.total), t.text);
    }
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(DurationSummaryTest, RowWithUnreadableTimesIsReportedAndLeftOut) {
    StoreBuilder store(TestStorePath());
    store.AddRun({1, "2013-04-01 10:00:00", "2013-04-01 11:00:00", 1, 1, 8});
    // Row 2 has a year-1000 creation time, and rows 3 and 4 each hold text instead of a time in
    // one column.
    store.Execute(
        "INSERT INTO Process(ID, CreationTime, Destruction, CRC) VALUES"
        "(2, JULIANDAY('1000-01-01 00:00:00'), JULIANDAY('2013-04-01 10:00:00'), 8),"
        "(3, 'not a time', JULIANDAY('2013-04-01 10:00:00'), 8),"
        "(4, JULIANDAY('2013-04-01 10:00:00'), 'not a time', 8);");
    store.AddRun({5, "2013-04-02 10:00:00", "2013-04-02 11:00:00", 1, 1, 8});
    EXPECT_EQ(DurationSummary(TestStore(), 8), "02:00:00");
    // Each of the three rows is reported once, and the two one-hour runs still add up to two
    // hours.
    EXPECT_EQ(TraceMessages(), Strings(3, "dursum time_from_string failed"));
}

// One record a row, each a file opened and a module snapshot taken, would hold the details panel
// for minutes on a store of a hundred thousand such rows.
TEST_F(DurationSummaryTest, ManyUnreadableRowsLeaveTheFirstFewReportsAndTheirCount) {
    StoreBuilder store(TestStorePath());
    store.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
        "INSERT INTO Process(ID, CreationTime, Destruction, CRC) "
        "SELECT i, 'not a time', JULIANDAY('2013-04-01 10:00:00'), 8 FROM n;");
    store.AddRun({1001, "2013-04-02 10:00:00", "2013-04-02 11:00:00", 1, 1, 8});
    EXPECT_EQ(DurationSummary(TestStore(), 8), "01:00:00");
    // After ten reports the rest are counted in one line, so 1000 bad rows give ten reports and
    // then 990 more.
    Strings expected(10, "dursum time_from_string failed");
    expected.push_back("dursum 990 more records left out");
    EXPECT_EQ(TraceMessages(), expected);
}

TEST_F(DurationSummaryTest, FailedQueryReportsOnceAndGivesZero) {
    // No rows were added, so the store has no Process table; the failure is traced once and the
    // total is zero.
    EXPECT_EQ(DurationSummary(TestStore(), 8), "00:00:00");
    EXPECT_EQ(TraceMessages(), Strings{"dursum no such table: Process"});
}

}  // namespace
