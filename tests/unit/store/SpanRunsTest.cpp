#include "StoreQueryTesting.h"
#include "support/StoreBuilder.h"
#include "VXQuery/store/SpanRuns.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using boost::posix_time::minutes;
using boost::posix_time::seconds;

class SpanRunsTest : public StoreTest {
  protected:
    std::vector<SpanRun> Runs() {
        return RunsOfSpan(TestStore(), At("2013-04-29 12:00:00"), At("2013-04-29 12:45:00"));
    }
};

// The window's runs with an end, in creation order and by ID among equal creations; a user or a
// path whose row is gone, and a CRC no checksum can be, are told apart from real ones.
TEST_F(SpanRunsTest, EndedRunsOfTheSpanWithUserPathAndCrc) {
    StoreBuilder store(TestStorePath());
    store.AddUser("HOST\\alice");
    store.AddPath("C:\\Tools\\edit.exe");
    const RunRow runs[] = {
        {5, "2013-04-29 12:10:00", "2013-04-29 12:20:00", 1, 1, 77},
        {3, "2013-04-29 12:10:00", "2013-04-29 12:11:00", 9, 9, 4294967295u},
        {4, "2013-04-29 11:00:00", "2013-04-29 12:05:00", 1, 1, 0},
        {6, "2013-04-29 12:30:00", nullptr, 1, 1, 77},                // no end yet
        {7, "2013-04-29 12:45:00", "2013-04-29 13:00:00", 1, 1, 77},  // after the span
        {8, "2013-04-29 11:00:00", "2013-04-29 12:00:00", 1, 1, 77},  // before the span
    };
    for (const RunRow& run : runs) {
        store.AddRun(run);
    }
    store.Execute(
        "INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID) "
        "VALUES(9, JULIANDAY('2013-04-29 12:40:00'), JULIANDAY('2013-04-29 12:41:00'), "
        "-1, 1, 1), (10, JULIANDAY('2013-04-29 12:42:00'), "
        "JULIANDAY('2013-04-29 12:43:00'), NULL, 1, 1);");

    EXPECT_EQ(Describe(Runs()),
              (Strings{
                  "4 2013-Apr-29 11:00:00 - 2013-Apr-29 12:05:00 crc 0 user HOST\\alice path "
                  "C:\\Tools\\edit.exe",
                  "3 2013-Apr-29 12:10:00 - 2013-Apr-29 12:11:00 crc 4294967295 user none path ",
                  "5 2013-Apr-29 12:10:00 - 2013-Apr-29 12:20:00 crc 77 user HOST\\alice path "
                  "C:\\Tools\\edit.exe",
                  "9 2013-Apr-29 12:40:00 - 2013-Apr-29 12:41:00 crc none user HOST\\alice path "
                  "C:\\Tools\\edit.exe",
                  "10 2013-Apr-29 12:42:00 - 2013-Apr-29 12:43:00 crc none user HOST\\alice path "
                  "C:\\Tools\\edit.exe",
              }));
    EXPECT_EQ(TraceMessages(), Strings{"VXQuery Invalid CRC"});
}

// Only a viewer creates the user list: a recorder's store without it still lists its runs.
TEST_F(SpanRunsTest, StoreWithoutTheUserListNamesNoUsers) {
    StoreBuilder store(TestStorePath());
    store.AddPath("C:\\Tools\\edit.exe");
    store.AddRun({1, "2013-04-29 12:10:00", "2013-04-29 12:20:00", 1, 1, 7});
    EXPECT_EQ(Describe(Runs()),
              Strings{"1 2013-Apr-29 12:10:00 - 2013-Apr-29 12:20:00 crc 7 user none path "
                      "C:\\Tools\\edit.exe"});
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(SpanRunsTest, UnreadableBoundOrStoreGivesNoRunsAndReports) {
    StoreBuilder store(TestStorePath());
    store.AddRun({1, "2013-04-29 12:10:00", "2013-04-29 12:20:00"});
    EXPECT_TRUE(RunsOfSpan(TestStore(), Time(), At("2013-04-29 12:45:00")).empty());
    store.Execute("DROP TABLE Paths;");
    EXPECT_TRUE(Runs().empty());
    EXPECT_EQ(TraceMessages(),
              (Strings{"VXQuery Error constructing query", "VXQuery no such table: Paths"}));
}

SpanRun RunOf(const std::string& path, const Time& start, const Time& end) {
    SpanRun run;
    run.path = path;
    run.start = start;
    run.end = end;
    return run;
}

// Each run's time counts only between the span's bounds; a run that ends before it begins adds
// nothing, and one whose times could not be read only counts as a run.
TEST(TotalsByPath, TimeInsideTheSpanEarliestStartAndLatestEndByPath) {
    const Time from = At("2013-04-29 12:00:00");
    const Time to = At("2013-04-29 12:45:00");
    const std::vector<SpanRun> runs = {
        RunOf("b.exe", At("2013-04-29 11:00:00"), At("2013-04-29 12:05:00")),  // 5 minutes inside
        RunOf("a.exe", At("2013-04-29 12:10:00"), At("2013-04-29 12:20:00")),
        RunOf("b.exe", At("2013-04-29 12:40:00"), At("2013-04-29 14:00:00")),  // 5 minutes inside
        RunOf("a.exe", At("2013-04-29 12:30:00"), At("2013-04-29 12:20:00")),  // ends before
        RunOf("c.exe", Time(), At("2013-04-29 12:20:00")),
        RunOf("d.exe", At("2013-04-29 11:00:00"), At("2013-04-29 13:00:00")),  // spans the span
    };
    const struct {
        const char* path;
        std::int64_t runs;
        Duration inside;
        Time earliest;
        Time latest;
    } expected[] = {
        {"a.exe", 2, minutes(10), At("2013-04-29 12:10:00"), At("2013-04-29 12:20:00")},
        {"b.exe", 2, minutes(10), At("2013-04-29 11:00:00"), At("2013-04-29 14:00:00")},
        {"c.exe", 1, seconds(0), Time(), Time()},
        {"d.exe", 1, minutes(45), At("2013-04-29 11:00:00"), At("2013-04-29 13:00:00")},
    };
    const std::vector<PathTotal> totals = TotalsByPath(runs, from, to);
    ASSERT_EQ(totals.size(), std::size(expected));
    for (std::size_t i = 0; i < totals.size(); ++i) {
        EXPECT_EQ(totals[i].path, expected[i].path);
        EXPECT_EQ(totals[i].runs, expected[i].runs) << expected[i].path;
        EXPECT_EQ(totals[i].inside, expected[i].inside) << expected[i].path;
        EXPECT_EQ(SimpleText(totals[i].earliestStart), SimpleText(expected[i].earliest));
        EXPECT_EQ(SimpleText(totals[i].latestEnd), SimpleText(expected[i].latest));
    }
    EXPECT_EQ(TotalsByPath({}, from, to).size(), 0u);
}

}  // namespace
