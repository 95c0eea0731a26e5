/*
 * Tests AssignLines and TryPlace. AssignLines gives each run in a list of spans a line number
 * counted from 1 and reports how many lines are used. TryPlace adds an interval to a line of a
 * LineOccupancy only when it fits. Spans builds the spans on one fixed date from times of day, in
 * the given order. The cases show that runs are placed by first fit in list order, and that a
 * start at the instant another run ends counts as overlap. A duplicate id keeps its first line but
 * still takes a line, and an empty list gives zero lines.
 */
#include "VXQuery/timeline/LineAssignment.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <string>
#include <vector>

namespace {

using boost::posix_time::time_from_string;

struct Interval {
    std::int32_t id;
    const char* creation;  // time of day on one date
    const char* destruction;
};

// The list keeps the given order, which AssignLines uses to break ties.
std::list<ProcessSpan> Spans(const std::vector<Interval>& runs) {
    std::list<ProcessSpan> spans;
    for (const Interval& run : runs) {
        spans.push_back({time_from_string(std::string("2013-04-29 ") + run.creation),
                         time_from_string(std::string("2013-04-29 ") + run.destruction), run.id});
    }
    return spans;
}

TEST(LineAssignment, PacksRunsByFirstFitInLoadOrder) {
    struct Case {
        const char* name;
        std::vector<Interval> runs;
        std::map<std::int32_t, std::int32_t> lines;
        std::int32_t lineCount;
    };
    const Case cases[] = {
        {"a start in the instant a line's last run ends needs another line",
         {{1, "10:00:00", "10:05:00"}, {2, "10:05:00", "10:06:00"}, {3, "10:05:01", "10:07:00"}},
         {{1, 1}, {2, 2}, {3, 1}},
         2},
        {"overlap",
         {{1, "09:58:00", "10:03:30"}, {2, "10:02:00", "10:30:00"}},
         {{1, 1}, {2, 2}},
         2},
        {"three runs with one common instant",
         {{1, "10:00:00", "10:10:00"}, {2, "10:01:00", "10:05:00"}, {3, "10:04:00", "10:20:00"}},
         {{1, 1}, {2, 2}, {3, 3}},
         3},
        {"a chain shares line 1",
         {{1, "10:00:00", "10:01:00"}, {2, "10:01:01", "10:02:00"}, {3, "10:02:01", "10:03:00"}},
         {{1, 1}, {2, 1}, {3, 1}},
         1},
        {"equal creation times keep list order",
         {{7, "10:00:00", "10:01:00"}, {3, "10:00:00", "10:01:00"}},
         {{7, 1}, {3, 2}},
         2},
        {"a later pass fills its line in list order too",
         {{1, "10:00:00", "10:30:00"},
          {2, "10:01:00", "10:02:00"},
          {3, "10:02:00", "10:03:00"},
          {4, "10:03:00", "10:04:00"}},
         {{1, 1}, {2, 2}, {3, 3}, {4, 2}},
         3},
        {"an ID loaded twice keeps its first line",
         {{5, "10:00:00", "10:10:00"}, {5, "10:05:00", "10:06:00"}},
         {{5, 1}},
         2},
        {"no runs", {}, {}, 0},
    };
    for (const Case& c : cases) {
        std::map<std::int32_t, std::int32_t> lines;
        // Starting at -1 shows that the count is always written, including 0 for no runs.
        std::int32_t lineCount = -1;
        AssignLines(Spans(c.runs), lines, lineCount);
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_EQ(lineCount, c.lineCount) << c.name;
    }
}

TEST(LineAssignment, TryPlaceLeavesALineUnchangedWhenTheRunDoesNotFit) {
    LineOccupancy occupancy;
    const TimeInterval first{time_from_string("2013-04-29 10:00:00"),
                             time_from_string("2013-04-29 10:05:00")};
    // This interval starts at the very instant the first one ends.
    const TimeInterval touching{first.destruction, time_from_string("2013-04-29 10:06:00")};
    ASSERT_TRUE(TryPlace(occupancy, first, 1));
    // The refused interval leaves the line's interval count and the placed count at 1.
    EXPECT_FALSE(TryPlace(occupancy, touching, 1));
    ASSERT_EQ(occupancy.lines.size(), 1u);
    EXPECT_EQ(occupancy.lines[0].intervals.size(), 1u);
    EXPECT_EQ(occupancy.placed, 1);
    EXPECT_TRUE(TryPlace(occupancy, touching, 2));
    EXPECT_EQ(occupancy.lines.size(), 2u);
    EXPECT_EQ(occupancy.placed, 2);
}

}  // namespace
