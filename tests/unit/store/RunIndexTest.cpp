// The run index beside a recorder: a writer that waits a tenth of a second for a lock never fails
// while the index reads and keeps up; a writer holding the store is tried less and less often,
// and a store damaged once read is given up at the first read that meets the damage (counted,
// not timed); an answer that throws leaves no transaction behind; the upkeep notices an edit and
// a replaced store within its look; no file stays open between the index's operations; and the
// index takes about twelve bytes a run, whatever the store's CRCs.
#include "StoreQueryTesting.h"
#include "support/OpenFiles.h"
#include "support/StoreDamage.h"
#include "support/StoreBuilder.h"
#include "VXQuery/store/DurationSummary.h"
#include "VXQuery/store/PeriodProbe.h"
#include "VXQuery/store/ProcessWindow.h"
#include "VXQuery/store/RunIndex.h"
#include "support/RunIndexTesting.h"
#include "VXQuery/store/WindowFilter.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// count runs a second apart from 2013-04-29 00:00:00, each 30 s long, with CRC 7, or the CRC
// the expression crc makes of the run's number i.
void AddRuns(const std::string& path, int count, const std::string& crc = "7") {
    StoreBuilder store(path);
    store.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(count) +
        ") INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID) SELECT i, "
        "2456411.5 + i / 86400.0, 2456411.5 + (i + 30) / 86400.0, " +
        crc + ", 1, 1 FROM n;");
}

// A recorder of its own: one connection kept open, autocommit writes, a busy timeout.
class Recorder {
  public:
    // Its writes are not synced, which changes nothing of how it meets a reader's lock.
    explicit Recorder(int busyMilliseconds) {
        sqlite3_open(TestStorePath().c_str(), &db_);
        sqlite3_busy_timeout(db_, busyMilliseconds);
        sqlite3_exec(db_, "PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
    }
    ~Recorder() { sqlite3_close(db_); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // A new run without an end, or the end of the one begun before.
    bool Write() {
        const std::string sql =
            open_ ? "UPDATE Process SET Destruction=JULIANDAY('now') WHERE ID=" +
                        std::to_string(next_) + ";"
                  : "INSERT INTO Process(ID, CreationTime, CRC, PathID, UserID) VALUES(" +
                        std::to_string(++next_) + ", JULIANDAY('now'), 9, 1, 1);";
        open_ = !open_;
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

  private:
    sqlite3* db_ = nullptr;
    int next_ = 10000000;
    bool open_ = false;
};

Period Hour(const char* from) {
    return {At(from), At(from) + boost::posix_time::hours(1)};
}

// The index's answer for one period, nothing when it gives none.
std::optional<bool> Holds(RunIndex& index, const Period& period, milliseconds wait) {
    const auto known = PeriodsHoldingRuns({period}, index, wait);
    return known ? known->front() : std::nullopt;
}

class RunIndexTest : public StoreTest {};

// How long the index's reads hold the store, and what that costs a recorder, depend on the
// machine's load: they are measured in the benchmarks (the upkeep's longest hold, the recorder
// rig's failed writes). Here the index must read the store whole and answer while it is written.
TEST_F(RunIndexTest, TheIndexReadsAndKeepsUpBesideARecorderThatWritesAllTheTime) {
    AddRuns(TestStorePath(), 300000);
    RunIndex index = RunIndexTesting::Paced(TestStore(), {milliseconds(20), milliseconds(100)});
    std::atomic<bool> writing{true};
    int writes = 0;
    int failed = 0;
    std::thread recorder([&] {
        Recorder store(100);
        while (writing) {
            ++writes;
            failed += store.Write() ? 0 : 1;
            std::this_thread::sleep_for(milliseconds(2));
        }
    });
    index.Use();
    EXPECT_TRUE(index.WaitUntilReady(milliseconds(60000)));
    const auto end = Clock::now() + milliseconds(1500);
    while (Clock::now() < end) {
        EXPECT_EQ(Holds(index, Hour("2013-04-29 10:00:00"), RunIndex::WorkerWait), true);
        std::this_thread::sleep_for(milliseconds(50));
    }
    writing = false;
    recorder.join();
    EXPECT_GT(writes - failed, 20);
}

// A writer that holds the store past the upkeep's short wait, at the first step or in the middle
// of the reading, is waited out: no fault of the store, which the index goes on reading. Each
// step that fails for it waits twice as long as the one before, so the index tries a few times
// while the writer holds the store, not at every step's pace.
TEST_F(RunIndexTest, AWriterHoldingTheStoreIsWaitedOutNotTakenForDamage) {
    AddRuns(TestStorePath(), 100000);
    for (const milliseconds after : {milliseconds(0), milliseconds(30)}) {
        RunIndex index{TestStore()};
        StoreBuilder writer(TestStorePath());
        index.Use();
        std::this_thread::sleep_for(after);
        writer.Execute("BEGIN EXCLUSIVE;");
        const std::size_t before = index.Measure().reads;
        std::this_thread::sleep_for(milliseconds(1500));
        const std::size_t tries = index.Measure().reads - before;
        writer.Execute("COMMIT;");
        EXPECT_LE(tries, 10u) << after.count();
        EXPECT_TRUE(index.WaitUntilReady(milliseconds(30000))) << after.count();
    }
}

// A page of the store damaged once the index has read it, where only the look finds it or where
// every catch-up reads (a run without an end): the index gives up on the store at the first read
// that meets the damage, and leaves it to the literal statements, instead of reading it again and
// again for as long as the damage lasts.
TEST_F(RunIndexTest, AStoreDamagedOnceReadIsGivenUpOnAtTheFirstReadThatMeetsIt) {
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "runs without an end on every page" : "ended runs");
        RemoveStoreAndTrace();
        AddRuns(TestStorePath(), 3000);
        if (open) {
            StoreBuilder(TestStorePath())
                .Execute("UPDATE Process SET Destruction=NULL WHERE rowid%50=0;");
        }
        RunIndex index = RunIndexTesting::Paced(TestStore(), {milliseconds(20), milliseconds(100)});
        index.Use();
        ASSERT_TRUE(index.WaitUntilReady(milliseconds(10000)));
        DamageMiddleLeaf(TestStorePath(), "Process");
        const std::size_t before = index.Measure().reads;
        for (const auto end = Clock::now() + milliseconds(5000);
             index.IsUsable() && Clock::now() < end;) {
            std::this_thread::sleep_for(milliseconds(10));
        }
        EXPECT_FALSE(index.IsUsable());
        // A few more when a read met the file while it was rewritten and read it anew.
        const std::size_t givenUp = index.Measure().reads;
        EXPECT_LE(givenUp - before, 10u) << "reads before it gave up";
        std::this_thread::sleep_for(milliseconds(500));
        EXPECT_LE(index.Measure().reads - givenUp, 5u) << "reads after it gave up";
    }
}

// An answer whose own catch-up meets the damage gives up at once, with one read, and gives no
// answer: the literal statements answer in its place.
TEST_F(RunIndexTest, AnAnswerThatMeetsDamageGivesUpAtOnce) {
    AddRuns(TestStorePath(), 3000);
    StoreBuilder(TestStorePath()).Execute("UPDATE Process SET Destruction=NULL WHERE rowid%50=0;");
    RunIndex index{TestStore()};
    RunIndexTesting::Rebuild(index);
    DamageMiddleLeaf(TestStorePath(), "Process");
    const std::size_t before = index.Measure().reads;
    EXPECT_FALSE(Holds(index, Hour("2013-04-29 00:00:00"), RunIndex::WorkerWait).has_value());
    EXPECT_EQ(index.Measure().reads - before, 1u);
    EXPECT_FALSE(index.IsUsable());
}

TEST_F(RunIndexTest, AnAnswerThatThrowsLeavesNoTransactionOpen) {
    AddRuns(TestStorePath(), 1000);
    RunIndex index{TestStore()};
    RunIndexTesting::Rebuild(index);
    TimeWindow window;
    const WindowBounds filter =
        BuildWindowFilter(TestStore(), window, At("2013-04-29 00:05:00"), 1200);
    ASSERT_TRUE(filter);
    EXPECT_THROW(
        index.WithSnapshot(RunIndex::WorkerWait,
                           [](const RunSnapshot&) -> bool { throw std::runtime_error("x"); }),
        std::runtime_error);
    EXPECT_THROW(index.WithSnapshot(RunIndex::WorkerWait,
                                    [&](const RunSnapshot& snapshot) -> bool {
                                        StoreStatement rows(
                                            snapshot.connection,
                                            "SELECT ID FROM Process WHERE " +
                                                IndexedWindowCondition(snapshot, *filter).value() +
                                                ";");
                                        rows.Step();
                                        throw std::runtime_error("x");
                                    }),
                 std::runtime_error);
    Recorder recorder(0);
    EXPECT_TRUE(recorder.Write());
    EXPECT_TRUE(recorder.Write());
}

// With a short look, the upkeep finds what the recorder never does, reads the store anew, and
// answers for the store as it is.
TEST_F(RunIndexTest, TheUpkeepNoticesAnEditAndAReplacedStoreWithinItsLook) {
    AddRuns(TestStorePath(), 3000);
    RunIndex index = RunIndexTesting::Paced(TestStore(), {milliseconds(50), milliseconds(200)});
    index.Use();
    ASSERT_TRUE(index.WaitUntilReady(milliseconds(10000)));
    const Period evening = Hour("2013-04-29 20:00:00");
    const auto answers = [&](bool expected) {
        const auto end = Clock::now() + milliseconds(5000);
        while (Clock::now() < end) {
            const std::optional<bool> holds = Holds(index, evening, milliseconds(100));
            if (holds && *holds == expected) {
                return true;
            }
            std::this_thread::sleep_for(milliseconds(20));
        }
        return false;
    };
    ASSERT_TRUE(answers(false));
    StoreBuilder(TestStorePath())
        .Execute(
            "UPDATE Process SET CreationTime=JULIANDAY('2013-04-29 20:10:00'), "
            "Destruction=JULIANDAY('2013-04-29 20:20:00') WHERE ID=50;");
    EXPECT_TRUE(answers(true)) << "the edit was not noticed";
    EXPECT_TRUE(PeriodHoldsRun(TestStore(), evening.from, evening.to));

    const std::string other = TestStorePath() + ".other";
    AddRuns(other, 10);
    std::filesystem::rename(other, TestStorePath());
    EXPECT_TRUE(answers(false)) << "the store put in place was not read";
}

TEST_F(RunIndexTest, NoStoreFileStaysOpenBetweenOperations) {
    AddRuns(TestStorePath(), 3000);
    RunIndex index =
        RunIndexTesting::Paced(TestStore(), {milliseconds(60000), milliseconds(60000)});
    index.Use();
    ASSERT_TRUE(index.WaitUntilReady(milliseconds(10000)));
    EXPECT_TRUE(Holds(index, Hour("2013-04-29 00:00:00"), RunIndex::WorkerWait).value_or(false));
    EXPECT_EQ(DurationSummary(7, index, RunIndex::WorkerWait), "1 days 01:00:00");
    EXPECT_FALSE(FileIsHeldOpen(TestStorePath()));
    std::filesystem::remove(TestStorePath());
    EXPECT_FALSE(Holds(index, Hour("2013-04-29 00:00:00"), RunIndex::WorkerWait).has_value());
}

// A recorder's new rows far beyond the others share a page with the last of them: the look checks
// the blocks that hold rows, not every block between, and the index goes on answering.
TEST_F(RunIndexTest, RowsFarApartCostTheLookOnlyTheirOwnBlocks) {
    AddRuns(TestStorePath(), 3000);
    RunIndex index{TestStore()};
    RunIndexTesting::Rebuild(index);
    StoreBuilder(TestStorePath())
        .Execute(
            "INSERT INTO Process(rowid, ID, CreationTime, Destruction, CRC) VALUES(900000001, 1, "
            "JULIANDAY('2013-04-29 20:10:00'), JULIANDAY('2013-04-29 20:20:00'), 7);");
    RunIndexTesting::CheckStore(index);
    const std::optional<bool> evening =
        Holds(index, Hour("2013-04-29 20:00:00"), RunIndex::WorkerWait);
    ASSERT_TRUE(evening.has_value()) << "the index read the store anew";
    EXPECT_TRUE(*evening);
}

// Whatever the store's shape: a store of many runs of one executable, or of a CRC a run, whose
// totals the index does not hold, so that the literal statement sums them.
TEST_F(RunIndexTest, TheIndexTakesAboutTwelveBytesARun) {
    for (const char* crc : {"7", "i"}) {
        SCOPED_TRACE(std::string("CRC ") + crc);
        RemoveStoreAndTrace();
        AddRuns(TestStorePath(), 200000, crc);
        RunIndex index{TestStore()};
        RunIndexTesting::Rebuild(index);
        const RunIndex::Figures figures = index.Measure();
        ASSERT_EQ(figures.runs, 200000u);
        EXPECT_LE(static_cast<double>(figures.memoryBytes) / static_cast<double>(figures.runs),
                  14.0);
        EXPECT_EQ(DurationSummary(7, index, RunIndex::WorkerWait), DurationSummary(TestStore(), 7));
    }
}

}  // namespace
