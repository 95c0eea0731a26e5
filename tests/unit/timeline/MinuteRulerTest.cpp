/*
 * Tests DrawMinuteRuler, which appends one text operation per label to a paint plan for a time
 * window at a given number of seconds per pixel. Ruler draws into an empty plan and describes its
 * operations as strings. The cases check that each label sits 15 pixels left of its whole minute,
 * and that hours print without a leading zero. They also cover the wrap at midnight, windows too
 * short for any label, the end minute being left out, and label spacing when zoomed out.
 */
#include "unit/store/StoreQueryTesting.h"
#include "unit/timeline/TimelineTesting.h"
#include "VXQuery/timeline/MinuteRuler.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

// The default of one second per pixel puts whole minutes 60 pixels apart.
Strings Ruler(const char* start, const char* end, std::int32_t secondsPerPixel = 1) {
    std::vector<Paint::Operation> plan;
    DrawMinuteRuler(TimeWindow{At(start), At(end), secondsPerPixel}, plan);
    return Describe(plan);
}

TEST(MinuteRuler, OneLabelPerWholeMinuteFifteenPixelsLeftOfIt) {
    // From 10:00:59 the minute 10:01 is 1 second in, so 1 - 15 = -14. From 14:29:10, 14:30 is 50
    // seconds in, so 35.
    const struct {
        const char* start;
        const char* end;
        Strings labels;
    } cases[] = {
        {"2013-04-29 10:00:00",
         "2013-04-29 10:03:00",
         {"text at 45 10 '10:01'", "text at 105 10 '10:02'"}},
        {"2013-04-29 10:00:59",
         "2013-04-29 10:02:59",
         {"text at -14 10 '10:01'", "text at 46 10 '10:02'"}},
        {"2013-04-29 23:58:30",
         "2013-04-30 00:02:00",
         {"text at 15 10 '23:59'", "text at 75 10 '0:00'", "text at 135 10 '0:01'"}},
        {"2013-04-29 09:04:00", "2013-04-29 09:05:01", {"text at 45 10 '9:05'"}},
        {"2013-04-29 14:29:10", "2013-04-29 14:31:00", {"text at 35 10 '14:30'"}},
        // The window shorter than the gap to its first whole minute, and one ending on it.
        {"2013-04-29 10:00:30", "2013-04-29 10:00:50", {}},
        {"2013-04-29 10:00:00", "2013-04-29 10:01:00", {}},
        {"2013-04-29 10:00:00", "2013-04-29 10:00:00", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ruler(c.start, c.end), c.labels) << c.start << " to " << c.end;
    }
}

TEST(MinuteRuler, AWindowOfTwentyOneMinutesHasTwentyLabels) {
    const Strings labels = Ruler("2013-04-29 10:00:00", "2013-04-29 10:21:00");
    // The labels run from 10:01 to 10:20; 10:21 is the end and gets none, just as 10:01 gets none
    // in the window ending on it.
    ASSERT_EQ(labels.size(), 20u);
    EXPECT_EQ(labels.front(), "text at 45 10 '10:01'");
    // The last label is at 20 × 60 - 15 = 1185.
    EXPECT_EQ(labels.back(), "text at 1185 10 '10:20'");
}

// Zoomed out, a label every 60 pixels still: each stands for that many minutes, at whole multiples
// of them in the day, and a day that is not a whole number of them starts again at midnight.
TEST(MinuteRuler, ZoomedOutALabelEachSixtyPixelsAtWholeMultiplesOfTheDay) {
    // At 10 seconds per pixel, 12:10 is 595 seconds in, which rounds down to 59 pixels, so 44. At
    // 300, labels fall every 300 minutes: 20:00 is the last before midnight, at 12 - 15 = -3, and
    // counting starts again at 0:00.
    const struct {
        const char* start;
        const char* end;
        std::int32_t secondsPerPixel;
        Strings labels;
    } cases[] = {
        {"2013-04-29 10:00:00",
         "2013-04-29 10:06:00",
         2,
         {"text at 45 10 '10:02'", "text at 105 10 '10:04'"}},
        {"2013-04-29 12:00:05",
         "2013-04-29 12:30:00",
         10,
         {"text at 44 10 '12:10'", "text at 104 10 '12:20'"}},
        {"2013-04-29 22:00:00",
         "2013-04-30 09:00:00",
         300,
         {"text at 9 10 '0:00'", "text at 69 10 '5:00'"}},
        {"2013-04-29 19:00:00",
         "2013-04-30 02:00:00",
         300,
         {"text at -3 10 '20:00'", "text at 45 10 '0:00'"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Ruler(c.start, c.end, c.secondsPerPixel), c.labels)
            << c.start << " at " << c.secondsPerPixel;
    }
}

}  // namespace
