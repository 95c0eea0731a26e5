/*
 * Exercises the calls that look up, find, add and remove a name in the store's VXLogUser table.
 * The first look-up creates the store with only that table, and a quoted name passes through every
 * call. Ids stay whole as 64-bit values, and a remove takes only the row whose id and name both
 * match. Failures give 0, nullopt or false and are traced, while a store's triggers never fire on
 * the viewer's writes.
 */
#include "support/StoreBuilder.h"
#include "support/TestEnvironment.h"
#include "unit/store/StoreQueryTesting.h"
#include "VXQuery/store/RecordedUsers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using RecordedUsers = StoreTest;
using Strings = std::vector<std::string>;

// The apostrophe would end a single-quoted SQL literal if the name were spliced into statement
// text.
const std::string Name = "WORKSTATION\\o'brien";

// The list's rows as "id:name;" text, to compare whole tables.
std::string ListedUsers() {
    return StoreBuilder(TestStorePath())
        .QueryText("SELECT group_concat(ID || ':' || UserName, ';') FROM VXLogUser;");
}

TEST_F(RecordedUsers, FirstLookUpCreatesTheStoreWithOnlyTheUserList) {
    // 0 means the name is not listed; the call still leaves a new store file behind, as the next
    // lines check.
    EXPECT_EQ(LookUpRecordedUser(TestStore(), Name), 0);
    ASSERT_TRUE(std::filesystem::exists(TestStorePath()));
    EXPECT_EQ(StoreTableNames(TestStorePath()), "VXLogUser");
    // The appended semicolon lets the stored statement be matched against the whole expected
    // CREATE text, so any other column type or constraint fails here.
    EXPECT_EQ(StoreBuilder(TestStorePath())
                      .QueryText("SELECT sql FROM sqlite_master WHERE name='VXLogUser';") +
                  ";",
              "CREATE TABLE VXLogUser(ID INTEGER PRIMARY KEY,UserName varchar(50) UNIQUE);");
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(RecordedUsers, NameWithApostropheIsAddedFoundAndRemoved) {
    LookUpRecordedUser(TestStore(), Name);
    // A second, unrelated user, so the comparison after the remove shows only Name's row went.
    StoreBuilder(TestStorePath()).AddUser("WORKSTATION\\someone");
    const std::string before = ListedUsers();

    const std::int64_t id = AddRecordedUser(TestStore(), Name);
    EXPECT_GT(id, 0);
    EXPECT_EQ(LookUpRecordedUser(TestStore(), Name), id);

    EXPECT_TRUE(RemoveRecordedUser(TestStore(), id, Name));
    EXPECT_EQ(LookUpRecordedUser(TestStore(), Name), 0);
    EXPECT_EQ(ListedUsers(), before);
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(RecordedUsers, RemovingIdZeroDeletesNothingAndReportsNothing) {
    LookUpRecordedUser(TestStore(), Name);
    AddRecordedUser(TestStore(), "WORKSTATION\\someone");
    const std::string before = ListedUsers();
    // Id 0 is what a failed add or look-up returns, so passing it on must delete nothing and trace
    // nothing.
    EXPECT_FALSE(RemoveRecordedUser(TestStore(), 0, Name));
    EXPECT_EQ(ListedUsers(), before);
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(RecordedUsers, AddingANameAlreadyListedReportsOnceAndGivesZero) {
    LookUpRecordedUser(TestStore(), Name);
    ASSERT_GT(AddRecordedUser(TestStore(), Name), 0);
    // The second add breaks the UNIQUE constraint on UserName; the engine's message appears in the
    // single trace line after the SettingsDlg tag.
    EXPECT_EQ(AddRecordedUser(TestStore(), Name), 0);
    const auto lines = TraceLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("SettingsDlg UNIQUE constraint failed"), std::string::npos) << lines[0];
}

TEST_F(RecordedUsers, UnreadableStoreGivesZeroAndReports) {
    // A directory in place of the store file makes each of the four calls below fail, so each
    // gives its failure value and traces one line.
    std::filesystem::create_directory(TestStorePath());
    EXPECT_EQ(LookUpRecordedUser(TestStore(), Name), 0);
    EXPECT_EQ(FindRecordedUser(TestStore(), Name), std::nullopt);
    EXPECT_EQ(AddRecordedUser(TestStore(), Name), 0);
    EXPECT_FALSE(RemoveRecordedUser(TestStore(), 1, Name));
    EXPECT_EQ(TraceLines().size(), 4u);
    std::filesystem::remove(TestStorePath());
}

// Row IDs are the engine's 64-bit rowids; one beyond 2^31 - 1 read as 32 bits would name another
// row (here 4294967302 would become 6, the other account's).
TEST_F(RecordedUsers, IdsBeyondThirtyTwoBitsAreKeptWhole) {
    LookUpRecordedUser(TestStore(), Name);
    // The engine gives a new row the largest rowid plus one: 4294967301 + 1 = 4294967302, which is
    // 2^32 + 6.
    StoreBuilder(TestStorePath())
        .Execute(
            "INSERT INTO VXLogUser(ID, UserName) VALUES(6, 'WORKSTATION\\six'), "
            "(4294967301, 'WORKSTATION\\someone');");
    const std::string before = ListedUsers();

    const std::int64_t id = AddRecordedUser(TestStore(), Name);
    EXPECT_EQ(id, 4294967302);
    EXPECT_EQ(LookUpRecordedUser(TestStore(), Name), id);
    EXPECT_EQ(FindRecordedUser(TestStore(), Name), id);
    EXPECT_TRUE(RemoveRecordedUser(TestStore(), id, Name));
    EXPECT_EQ(ListedUsers(), before);
    EXPECT_TRUE(TraceLines().empty());
}

// Another viewer removed the account and the engine gave its rowid to the next account added:
// the remove of the first viewer leaves that account's row alone.
TEST_F(RecordedUsers, RemoveLeavesTheRowOfAnotherAccountThatCameToCarryTheId) {
    LookUpRecordedUser(TestStore(), Name);
    const std::int64_t id = AddRecordedUser(TestStore(), Name);
    {
        StoreBuilder store(TestStorePath());
        // Emptying the table and inserting another name under the same id gives the case above
        // from a single connection.
        store.Execute("DELETE FROM VXLogUser;");
        store.Execute("INSERT INTO VXLogUser(ID, UserName) VALUES(" + std::to_string(id) +
                      ", 'WORKSTATION\\someone');");
    }
    const std::string before = ListedUsers();
    // False here shows the remove matches on name as well as id.
    EXPECT_FALSE(RemoveRecordedUser(TestStore(), id, Name));
    EXPECT_EQ(ListedUsers(), before);
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(RecordedUsers, RemoveTheStoreRefusesIsReportedOnceWithTheEnginesText) {
    LookUpRecordedUser(TestStore(), Name);
    const std::int64_t id = AddRecordedUser(TestStore(), Name);
    // Dropping the table after the add makes the remove's statement fail with the engine's own
    // message.
    StoreBuilder(TestStorePath()).Execute("DROP TABLE VXLogUser;");
    EXPECT_FALSE(RemoveRecordedUser(TestStore(), id, Name));
    EXPECT_EQ(TraceMessages(), Strings{"SettingsDlg no such table: VXLogUser"});
}

// The viewer writes its user list and nothing else: a trigger the store carries does not run.
TEST_F(RecordedUsers, TheStoresTriggersDoNotRunOnAddOrRemove) {
    LookUpRecordedUser(TestStore(), Name);
    {
        StoreBuilder store(TestStorePath());
        store.AddPath("C:\\Tools\\edit.exe");
        store.AddRun({1, "2013-04-29 10:00:00", "2013-04-29 10:05:00"});
        // Each trigger would empty a table the builder has just given one row, so the counts of 1
        // below show neither one ran.
        store.Execute(
            "CREATE TRIGGER Emptied AFTER INSERT ON VXLogUser BEGIN DELETE FROM Process; END;");
        store.Execute(
            "CREATE TRIGGER Forgotten AFTER DELETE ON VXLogUser BEGIN DELETE FROM Paths; END;");
    }
    const std::int64_t id = AddRecordedUser(TestStore(), Name);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(RemoveRecordedUser(TestStore(), id, Name));
    StoreBuilder store(TestStorePath());
    EXPECT_EQ(store.QueryText("SELECT count(*) FROM Process;"), "1");
    EXPECT_EQ(store.QueryText("SELECT count(*) FROM Paths;"), "1");
    EXPECT_TRUE(TraceLines().empty());
}

}  // namespace
