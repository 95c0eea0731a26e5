/*
 * Checks that PeriodHoldsRun says whether any run with an end overlaps the period between two
 * times. When its statement cannot be prepared, it must answer false and trace a single Control
 * line.
 */
#include "StoreQueryTesting.h"
#include "support/StoreBuilder.h"
#include "VXQuery/store/PeriodProbe.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

class PeriodProbe : public StoreTest {};

TEST_F(PeriodProbe, FindsOnlyPeriodsHoldingAnEndedRun) {
    StoreBuilder store(TestStorePath());
    store.AddRun({1, "2013-04-29 13:20:00", "2013-04-29 13:30:00"});
    store.AddRun({2, "2013-04-29 15:20:00", nullptr});
    store.AddRun({3, "2013-04-29 16:50:00", "2013-04-29 19:10:00"});
    // Run 3 neither starts nor ends between 18:00 and 19:00, so a hit there needs plain overlap,
    // not an endpoint inside. The May case is false because every ended run lies in April.
    const struct {
        const char* from;
        const char* to;
        bool holdsRun;
    } cases[] = {
        {"2013-04-29 13:00:00", "2013-04-29 14:00:00", true},
        {"2013-04-29 14:00:00", "2013-04-29 15:00:00", false},
        {"2013-04-29 15:00:00", "2013-04-29 16:00:00", false},  // its only run has no end
        {"2013-04-29 18:00:00", "2013-04-29 19:00:00", true},   // spanned
        {"2013-04-01 00:00:00", "2013-05-01 00:00:00", true},
        {"2013-05-01 00:00:00", "2013-06-01 00:00:00", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PeriodHoldsRun(TestStore(), At(c.from), At(c.to)), c.holdsRun) << c.from;
    }
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(PeriodProbe, FailedPrepareReportsOnceAsControlAndCountsAsEmpty) {
    EXPECT_FALSE(PeriodHoldsRun(TestStore(), At("2013-04-29 13:00:00"), At("2013-04-29 14:00:00")));
    EXPECT_EQ(TraceMessages(), Strings{"Control no such table: Process"});
}

}  // namespace
