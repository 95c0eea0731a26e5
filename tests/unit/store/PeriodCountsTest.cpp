/*
 * Checks that CountRunsOfPeriods returns one count per period, in the given order, holding the
 * runs that overlap that period and the time of each run cut to the period's bounds. A second test
 * checks that on a store with no Process table the failed statement is traced once under Control
 * and the count is zero rather than an error.
 */
#include "StoreQueryTesting.h"
#include "support/StoreBuilder.h"
#include "VXQuery/store/PeriodCounts.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using boost::posix_time::minutes;

class PeriodCountsTest : public StoreTest {};

// Each run counts in every period it touches, with only its time inside that period; a run
// without an end counts nowhere, and a period with an unreadable bound holds nothing.
TEST_F(PeriodCountsTest, RunsAndTheirTimeWithinEachPeriod) {
    StoreBuilder store(TestStorePath());
    store.AddRun({1, "2013-04-29 12:50:00", "2013-04-29 13:20:00"});
    store.AddRun({2, "2013-04-29 13:05:00", "2013-04-29 13:10:00"});
    store.AddRun({3, "2013-04-29 11:00:00", "2013-04-29 15:00:00"});
    store.AddRun({4, "2013-04-29 13:30:00", nullptr});
    const std::vector<Period> periods = {
        {At("2013-04-29 12:00:00"), At("2013-04-29 13:00:00")},
        {At("2013-04-29 13:00:00"), At("2013-04-29 14:00:00")},
        {At("2013-04-29 16:00:00"), At("2013-04-29 17:00:00")},
        {Time(), At("2013-04-29 14:00:00")},
    };
    // Run 3, from 11:00 to 15:00, gives 60 minutes to each of the first two periods. The first
    // adds run 1's 10 minutes, for 2 runs and 70 minutes. The second adds run 1's 20 minutes and
    // run 2's 5, for 3 runs and 85 minutes.
    const struct {
        std::int64_t runs;
        Duration inside;
    } expected[] = {{2, minutes(70)}, {3, minutes(85)}, {0, minutes(0)}, {0, minutes(0)}};
    const std::vector<PeriodCount> counts = CountRunsOfPeriods(TestStore(), periods);
    ASSERT_EQ(counts.size(), std::size(expected));
    for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(counts[i].runs, expected[i].runs) << i;
        EXPECT_EQ(counts[i].inside, expected[i].inside) << i;
    }
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(PeriodCountsTest, FailedStatementIsReportedAsControlAndCountsNothing) {
    const std::vector<PeriodCount> counts =
        CountRunsOfPeriods(TestStore(), {{At("2013-04-29 12:00:00"), At("2013-04-29 13:00:00")}});
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0].runs, 0);
    EXPECT_EQ(TraceMessages(), Strings{"Control no such table: Process"});
}

}  // namespace
