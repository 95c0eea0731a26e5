/*
 * Tests StoreConnection and StoreStatement against the SQLite store through the StoreTest fixture,
 * which supplies TestStore, TestStorePath and the trace lines read back. Each statement that fails
 * to prepare or to step writes one trace record, carrying the line and module given to the
 * statement. A statement that never prepared yields no row, null text and zero. Other cases fix
 * how the store's path is chosen, and how a reading connection, a write-ahead log and a writer's
 * lock are handled.
 */
#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"
#include "support/StoreDamage.h"
#include "support/TestEnvironment.h"
#include "vxshared/Identity.h"
#include "vxshared/StoreConnection.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

// Binary mode, so the whole store can be compared byte for byte before and after the connections
// close.
std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class StoreConnectionTest : public StoreTest {
  protected:
    // Some tests move the program directory; it is put back so later tests look in the test
    // directory again.
    void TearDown() override { SetProgramDirectoryForTesting(TestProgramDirectory()); }
};

// StorePath is settled on first use. Changing the program directory and the working directory
// afterwards still sends a new connection to TestStorePath, and no vx.db appears in the scratch
// folder.
TEST_F(StoreConnectionTest, StorePathIsFixedByTheFirstUse) {
    EXPECT_EQ(StorePath(), TestStorePath());

    ScratchFolder elsewhere;
    SetProgramDirectoryForTesting(elsewhere.WithSeparator());
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.Path());
    {
        StoreConnection store(Store{StorePath()});
        EXPECT_EQ(store.Execute("CREATE TABLE Marker(X);"), SQLITE_OK);
    }
    std::filesystem::current_path(previous);

    EXPECT_EQ(StorePath(), TestStorePath());
    EXPECT_TRUE(std::filesystem::exists(TestStorePath()));
    EXPECT_FALSE(std::filesystem::exists(elsewhere.Path() / "vx.db"));
}

// The store is a file another program wrote: a view of it may not reach into the engine's
// tables, and no statement may deliberately corrupt it, on either kind of connection.
TEST_F(StoreConnectionTest, TheEnginesGuardsForFilesOfOthersAreOn) {
    StoreBuilder(TestStorePath())
        .Execute("CREATE VIEW Peek AS SELECT file FROM pragma_database_list;");
    // Both ways of opening the store must refuse the same things.
    for (sqlite3* opened : {OpenStore(TestStore()), OpenStoreForReading(TestStore())}) {
        StoreConnection store(opened);
        StoreStatement peek(store, "SELECT * FROM Peek;", __LINE__, "test");
        EXPECT_FALSE(peek.Prepared());
        EXPECT_EQ(store.Execute("PRAGMA writable_schema=ON;"), SQLITE_OK);
        EXPECT_NE(store.Execute("UPDATE sqlite_master SET sql=sql WHERE name='Peek';"), SQLITE_OK);
        EXPECT_STREQ(store.ErrorText(), "table sqlite_master may not be modified");
    }
    // Only the two failed prepares are recorded. The rejected Execute calls add no record.
    EXPECT_EQ(TraceRecords().size(), 2u);
    EXPECT_NE(TraceLines().at(0).find("unsafe use of virtual table"), std::string::npos);
}

TEST_F(StoreConnectionTest, AReadingConnectionNeverCreatesTheStore) {
    // No store file exists yet, so opening for reading gives null, creates nothing and traces
    // nothing.
    EXPECT_EQ(OpenStoreForReading(TestStore()), nullptr);
    EXPECT_FALSE(std::filesystem::exists(TestStorePath()));
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(StoreConnectionTest, FailedPrepareReportsOnceYieldsNoRowAndReleasesEverything) {
    {
        // Warm the engine up so that only the operation's own memory is counted below.
        StoreConnection store(TestStore());
        StoreStatement warm(store, "SELECT 1;", __LINE__, "VXQuery");
        warm.Step();
    }
    // Taken after the warm-up. Equality after the scope shows that the failed statement and its
    // connection freed every byte they took.
    const sqlite3_int64 before = sqlite3_memory_used();
    {
        StoreConnection store(TestStore());
        // No schema was built, so Process is missing; 77 and VXQuery reappear in the record.
        StoreStatement query(store, "SELECT ID FROM Process;", 77, "VXQuery");
        EXPECT_FALSE(query.Prepared());
        EXPECT_FALSE(query.Step());
        // A statement that never prepared still answers column reads, with null text and zero.
        EXPECT_EQ(query.ColumnText(0), nullptr);
        EXPECT_EQ(query.ColumnInt(0), 0);
    }
    EXPECT_EQ(sqlite3_memory_used(), before) << "the connection or statement was not released";

    const auto lines = TraceLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" 77 VXQuery no such table: Process"), std::string::npos) << lines[0];
}

TEST_F(StoreConnectionTest, QueryWithoutRowsYieldsNothingAndReportsNothing) {
    // The builder creates the schema, so Process exists but holds no rows.
    StoreBuilder builder(TestStorePath());
    StoreConnection store(TestStore());
    StoreStatement query(store, "SELECT ID FROM Process;", __LINE__, "VXQuery");
    EXPECT_TRUE(query.Prepared());
    EXPECT_FALSE(query.Step());
    // SQLITE_DONE marks a clean end of rows, as against an error of the step.
    EXPECT_EQ(query.LastStepResult(), SQLITE_DONE);
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(StoreConnectionTest, BoundTextIsReadBackUnchanged) {
    StoreConnection store(TestStore());
    StoreStatement query(store, "SELECT ?;", __LINE__, "SettingsDlg");
    // The quote and semicolon travel as a bound value, so they come back as text rather than being
    // run.
    EXPECT_EQ(query.BindText(1, "O'Brien; DROP TABLE x"), SQLITE_OK);
    ASSERT_TRUE(query.Step());
    EXPECT_STREQ(query.ColumnText(0), "O'Brien; DROP TABLE x");
}

// A damaged page met in the middle of a scan is an error of the step, not the end of the rows.
TEST_F(StoreConnectionTest, ScanCutShortByADamagedPageKeepsItsRowsAndReportsOnce) {
    {
        StoreBuilder builder(TestStorePath());
        // IDs 1 to 2000 fill enough leaf pages for one in the middle to be damaged.
        builder.Execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO Process(ID, CRC) SELECT i, i FROM n;");
    }
    DamageMiddleLeaf(TestStorePath(), "Process");
    StoreConnection store(TestStore());
    StoreStatement scan(store, "SELECT ID FROM Process;", 88, "dursum");
    int rows = 0;
    while (scan.Step()) {
        // The rows before the damaged page come back in order from 1.
        EXPECT_EQ(scan.ColumnInt(0), ++rows);
    }
    // The scan stopped somewhere in the middle, neither at once nor near the end.
    EXPECT_GT(rows, 100);
    EXPECT_LT(rows, 1900);
    // The mask keeps the primary result code out of an extended code.
    EXPECT_EQ(scan.LastStepResult() & 0xFF, SQLITE_CORRUPT);
    const auto lines = TraceLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" 88 dursum database disk image is malformed"), std::string::npos)
        << lines[0];
}

TEST_F(StoreConnectionTest, ColumnsGiveOnlyValuesTheProgramCanHold) {
    // asInt is 0 for anything that is not a whole number within 32 bits, and asInteger is empty
    // for anything that is not integral. "5.0" counts as 5, while "5.5", the text '12' and the
    // blob give no number.
    const struct {
        const char* value;
        int asInt;
        std::optional<std::int64_t> asInteger;
        bool isNull;
        const char* asText;
    } cases[] = {
        {"7", 7, 7, false, "7"},
        {"-1", -1, -1, false, "-1"},
        {"NULL", 0, std::nullopt, true, nullptr},
        // Beyond 32 bits: a 32-bit read would give 1 and 5, other runs' or executables' values.
        {"4294967297", 0, 4294967297, false, "4294967297"},
        {"4294967301", 0, 4294967301, false, "4294967301"},
        {"-2147483649", 0, -2147483649LL, false, "-2147483649"},
        {"5.0", 5, 5, false, "5.0"},
        {"5.5", 0, std::nullopt, false, "5.5"},
        {"1e300", 0, std::nullopt, false, "1.0e+300"},
        {"'12'", 0, std::nullopt, false, "12"},
        {"X'4142'", 0, std::nullopt, false, "AB"},
        // A NUL inside would cut the text short: "C:\\a.exe" of "C:\\a.exe<NUL>b.exe".
        {"CAST(X'433A5C612E65786500622E657865' AS TEXT)", 0, std::nullopt, false, nullptr},
    };
    StoreConnection store(TestStore());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        StoreStatement query(store, std::string("SELECT ") + c.value + ";", 9, "Draw");
        ASSERT_TRUE(query.Step());
        EXPECT_EQ(query.ColumnInt(0), c.asInt);
        EXPECT_EQ(query.ColumnInteger(0), c.asInteger);
        EXPECT_EQ(query.ColumnIsNull(0), c.isNull);
        const char* text = query.ColumnText(0);
        // Only presence is compared first, because STREQ on a null pointer would prove nothing.
        EXPECT_EQ(text != nullptr, c.asText != nullptr);
        if (text != nullptr && c.asText != nullptr) {
            EXPECT_STREQ(text, c.asText);
        }
    }
    // Of all the cases, only the text with the embedded NUL writes a record.
    const auto lines = TraceLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" 9 Draw Text with a NUL character read as NULL"), std::string::npos)
        << lines[0];
}

// A recorder in write-ahead-log mode keeps its latest runs in vx.db-wal; the viewer reads them
// there, and neither its writes nor the last close of either kind of connection copy the log into
// vx.db.
TEST_F(StoreConnectionTest, WriteAheadLogIsReadAndLeftToTheRecorder) {
    // The log lies beside the store under the store's name plus "-wal".
    const std::string log = TestStorePath() + "-wal";
    {
        StoreBuilder builder(TestStorePath());
        builder.AddUser("HOST\\recorder");
        builder.UseWriteAheadLog();
        builder.AddRun({1, "2013-04-29 10:00:00", "2013-04-29 10:05:00"});
        // Past the thousand pages after which a commit copies the log by default.
        builder.Execute("CREATE TABLE Filler(B); INSERT INTO Filler VALUES(zeroblob(5000000));");
    }
    // Snapshot of the main file before any viewer connection opens.
    const std::string storeBefore = FileBytes(TestStorePath());
    // The 5000000-byte filler is still in the log, not in vx.db.
    ASSERT_GT(FileBytes(log).size(), 5000000u);
    {
        StoreConnection store(TestStore());
        StoreStatement runs(store, "SELECT count(*) FROM Process;", __LINE__, "VXQuery");
        ASSERT_TRUE(runs.Step());
        EXPECT_EQ(runs.ColumnInt(0), 1);
    }
    {
        StoreConnection store(TestStore());
        // An ordinary connection writes; that row must also stay in the log.
        EXPECT_EQ(store.Execute("INSERT INTO VXLogUser(UserName) VALUES('HOST\\viewer');"),
                  SQLITE_OK);
    }
    {
        StoreConnection reading(OpenStoreForReading(TestStore()));
        ASSERT_NE(reading.Handle(), nullptr);
        // The statement is built from the bare handle, without a line or module.
        StoreStatement runs(reading.Handle(), "SELECT count(*) FROM Process;");
        EXPECT_TRUE(runs.Step());
        EXPECT_EQ(runs.ColumnInt(0), 1);
        // A reading connection refuses writes.
        EXPECT_NE(reading.Execute("DELETE FROM Process;"), SQLITE_OK);
    }
    EXPECT_TRUE(FileBytes(TestStorePath()) == storeBefore) << "the log was copied into vx.db";
    ASSERT_TRUE(std::filesystem::exists(log));
    StoreBuilder reader(TestStorePath());
    // The store is still in WAL mode, and both users can be read, so the viewer's insert is kept
    // in the log.
    EXPECT_EQ(reader.QueryText("PRAGMA journal_mode;"), "wal");
    EXPECT_EQ(reader.QueryText("SELECT group_concat(UserName) FROM VXLogUser;"),
              "HOST\\recorder,HOST\\viewer");
    EXPECT_TRUE(TraceLines().empty());
}

// A store a writer holds costs a command its budget once, however many statements the command
// runs: each gives up when the budget is spent, not after a wait of its own.
TEST_F(StoreConnectionTest, AStoreHeldByAWriterCostsACommandItsBudgetOnce) {
    StoreBuilder builder(TestStorePath());
    // The builder holds an exclusive lock for the whole loop, so each statement finds the store
    // locked.
    builder.Execute("BEGIN EXCLUSIVE;");
    const auto start = std::chrono::steady_clock::now();
    {
        // All five connections opened in this scope share the single 300 ms budget.
        const StoreWaitBudget budget(std::chrono::milliseconds(300));
        for (int statement = 0; statement < 5; ++statement) {
            StoreConnection store(TestStore());
            StoreStatement query(store, "SELECT count(*) FROM Process;", 31, "Control");
            EXPECT_FALSE(query.Step());
        }
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    builder.Execute("COMMIT;");
    // At least one full budget, yet well under five separate waits of 300 ms each (1500 ms).
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(waited, std::chrono::milliseconds(1200));
    const auto lines = TraceLines();
    // One record per statement; the fifth reads "database is locked".
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[4].find(" 31 Control database is locked"), std::string::npos) << lines[4];
}

}  // namespace
