/*
 * Drives ProgressLine with explicit time points instead of the clock: nothing is shown before one
 * second from the start, a shown text is written after a CR and padded with spaces to cover a
 * longer earlier one, and Finish or destruction blanks the line and returns to its start. With the
 * second constructor argument false nothing is written at all.
 */
#include "VXQuery/report/ProgressLine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using std::chrono::milliseconds;

// A fixed time point, so the test never depends on when it runs.
const ProgressLine::Clock::time_point start{std::chrono::hours(5)};

TEST(ProgressLineTest, ShowsOnlyAfterASecondAndOverwritesItself) {
    std::ostringstream out;
    ProgressLine progress(out, true, start);
    progress.Show("10%", start + milliseconds(999));
    EXPECT_EQ(out.str(), "");
    progress.Show("20% done", start + milliseconds(1000));
    progress.Show("20% done", start + milliseconds(1100));
    progress.Show("30%", start + milliseconds(1500));
    // The call at 1100 ms adds nothing; "30%" gets five spaces to cover the eight characters of
    // "20% done".
    EXPECT_EQ(out.str(), "\r20% done\r30%     ");
    progress.Finish();
    // Finish writes as many spaces as the widest text shown, eight here, between two CRs; a second
    // Finish writes nothing.
    EXPECT_EQ(out.str(), "\r20% done\r30%     \r        \r");
    progress.Finish();
    EXPECT_EQ(out.str(), "\r20% done\r30%     \r        \r");
}

TEST(ProgressLineTest, WritesNothingWhenNotATerminalOrWhenDoneSoon) {
    std::ostringstream notTerminal;
    {
        ProgressLine progress(notTerminal, false, start);
        progress.Show("10%", start + std::chrono::seconds(30));
    }
    EXPECT_EQ(notTerminal.str(), "");
    std::ostringstream quick;
    {
        ProgressLine progress(quick, true, start);
        progress.Show("10%", start + milliseconds(200));
    }
    EXPECT_EQ(quick.str(), "");
}

TEST(ProgressLineTest, GoingAwayClearsTheLine) {
    std::ostringstream out;
    {
        ProgressLine progress(out, true, start);
        progress.Show("ab", start + std::chrono::seconds(2));
    }
    // Destruction without Finish blanks the two characters of "ab".
    EXPECT_EQ(out.str(), "\rab\r  \r");
}

}  // namespace
