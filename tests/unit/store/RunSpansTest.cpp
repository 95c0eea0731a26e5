// The seconds of the run index against the julian days they stand for: on random runs and
// periods, every run the filters select is among those the index looks at, a run it judges by
// seconds alone is judged as the exact values would be, and a bound beyond the range of seconds
// still compares truly.
#include "VXQuery/store/RunSpans.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// What the period filters select, on the exact values.
bool Selected(double creation, double end, double start, double stop) {
    return (creation > start && creation < stop) || (end < stop && end > start) ||
           (creation < start && end > stop);
}

TEST(RunSpans, SecondsJudgeAsTheExactValuesDo) {
    std::mt19937 random(5);
    const double base = 2456411.5;
    // Times on whole seconds, on millisecond steps and in between, so that many share a second
    // with a bound.
    std::uniform_int_distribution<int> milliseconds(-86400000, 86400000);
    const auto time = [&] {
        return base + milliseconds(random) / 86400000.0 * (random() % 3 == 0 ? 30 : 1);
    };
    struct Run {
        std::uint32_t rowid;
        double creation;
        double end;
    };
    std::vector<Run> runs;
    RunSpans spans(std::floor(base));
    for (std::uint32_t rowid = 0; rowid < 3000; ++rowid) {
        const double creation = time();
        const double end = random() % 4 == 0 ? creation : creation + (time() - base) * 0.1;
        if (spans.Add(rowid, creation, end)) {
            runs.push_back({rowid, creation, end});
        }
    }
    spans.Finish();
    ASSERT_EQ(spans.Count(), runs.size());
    ASSERT_GT(runs.size(), 1500u);
    for (int round = 0; round < 100; ++round) {
        const double start = round % 5 == 0 ? runs[round].creation : time();
        const double stop = start + (round % 7 == 0 ? 0 : (time() - base + 1) * 0.01);
        const std::int64_t from = spans.SecondOf(start);
        const std::int64_t to = spans.SecondOf(stop);
        std::set<std::uint32_t> near;
        std::map<std::uint32_t, SpanMatch> judged;
        spans.ForEachNear(from, to, [&](const SpanRow& row) {
            near.insert(row.rowid);
            judged[row.rowid] = RunSpans::MatchOf(row, from, to);
            return true;
        });
        for (const Run& run : runs) {
            const bool selected = Selected(run.creation, run.end, start, stop);
            if (!selected) {
                EXPECT_NE(judged[run.rowid], SpanMatch::Certain) << run.rowid;
                continue;
            }
            EXPECT_EQ(near.count(run.rowid), 1u) << run.rowid;
            EXPECT_NE(judged[run.rowid], SpanMatch::None) << run.rowid;
        }
    }
}

TEST(RunSpans, RunsThatDoNotFitAreRefusedAndBoundsBeyondSaturate) {
    RunSpans spans(2456411);
    EXPECT_FALSE(spans.Add(-1, 2456411.5, 2456411.6));
    EXPECT_FALSE(spans.Add(std::int64_t{1} << 32, 2456411.5, 2456411.6));
    EXPECT_FALSE(spans.Add(1, 2456411.6, 2456411.5));          // ends before it begins
    EXPECT_FALSE(spans.Add(2, 2456411.5, 2456411.5 + 30000));  // beyond the 32-bit seconds
    EXPECT_TRUE(spans.Add(3, 2456411.5, 2456411.5));
    spans.Finish();
    // Periods far before and far after every run: the run spans the one and precedes the other.
    const SpanRow row{static_cast<std::int32_t>(spans.SecondOf(2456411.5)),
                      static_cast<std::int32_t>(spans.SecondOf(2456411.5)), 3};
    EXPECT_EQ(RunSpans::MatchOf(row, spans.SecondOf(-1e12), spans.SecondOf(1e12)),
              SpanMatch::Certain);
    EXPECT_EQ(RunSpans::MatchOf(row, spans.SecondOf(1e12), spans.SecondOf(2e12)), SpanMatch::None);
}

}  // namespace
