#include "VXQuery/app/BusyFigures.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

namespace {

using boost::posix_time::hours;
using boost::posix_time::seconds;

TEST(BusyFiguresTest, BarsAreRelativeToTheBusiestAndNeverHideATime) {
    const struct {
        Duration inside;
        Duration busiest;
        int full;
        int length;
    } cases[] = {
        {seconds(0), hours(3), 200, 0},       // idle
        {seconds(-5), hours(3), 200, 0},      // a time below zero shows no bar
        {hours(3), hours(3), 200, 200},       // the busiest fills the item
        {seconds(5400), hours(3), 200, 100},  // half
        {seconds(1), hours(3), 200, 1},       // the least time still shows a pixel
        {seconds(3), seconds(8), 5, 2},       // 1.875 to the nearest
        {seconds(1), seconds(4), 6, 2},       // 1.5: halves go up
        {seconds(1), seconds(8), 5, 1},       // 0.625
        {seconds(10), seconds(0), 200, 0},    // nothing ran at all
        {hours(3), hours(3), 0, 0},           // no room
        {hours(24 * 400), hours(24 * 400), 4000, 4000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BusyBarLength(c.inside, c.busiest, c.full), c.length)
            << boost::posix_time::to_simple_string(c.inside) << " of "
            << boost::posix_time::to_simple_string(c.busiest) << " in " << c.full;
    }
    EXPECT_EQ(BusiestOf({}), seconds(0));
    EXPECT_EQ(BusiestOf({{3, seconds(40)}, {1, hours(2)}, {9, seconds(7)}}), hours(2));
}

TEST(BusyFiguresTest, StatusTextCountsRunsAndWritesTheTimeAsTheDetailsDo) {
    EXPECT_EQ(BusyFiguresText({1, seconds(5)}), "1 run, 00:00:05");
    EXPECT_EQ(BusyFiguresText({12, hours(3) + seconds(427)}), "12 runs, 03:07:07");
    EXPECT_EQ(BusyFiguresText({0, seconds(0)}), "0 runs, 00:00:00");
    EXPECT_EQ(BusyFiguresText({400, hours(24 * 3 + 1)}), "400 runs, 3 days 01:00:00");
}

}  // namespace
