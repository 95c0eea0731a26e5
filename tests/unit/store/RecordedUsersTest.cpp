#include "support/StoreBuilder.h"
#include "support/TestEnvironment.h"
#include "VXQuery/store/RecordedUsers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using RecordedUsers = StoreTest;

const std::string Name = "WORKSTATION\\o'brien";

// The list's rows as "id:name;" text, to compare whole tables.
std::string ListedUsers() {
    return StoreBuilder(TestStorePath())
        .QueryText("SELECT group_concat(ID || ':' || UserName, ';') FROM VXLogUser;");
}

TEST_F(RecordedUsers, FirstLookUpCreatesTheStoreWithOnlyTheUserList) {
    EXPECT_EQ(LookUpRecordedUser(Name), 0);
    ASSERT_TRUE(std::filesystem::exists(TestStorePath()));
    EXPECT_EQ(StoreTableNames(TestStorePath()), "VXLogUser");
    EXPECT_EQ(StoreBuilder(TestStorePath())
                      .QueryText("SELECT sql FROM sqlite_master WHERE name='VXLogUser';") +
                  ";",
              "CREATE TABLE VXLogUser(ID INTEGER PRIMARY KEY,UserName varchar(50) UNIQUE);");
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(RecordedUsers, NameWithApostropheIsAddedFoundAndRemoved) {
    LookUpRecordedUser(Name);
    StoreBuilder(TestStorePath()).AddUser("WORKSTATION\\someone");
    const std::string before = ListedUsers();

    const int id = AddRecordedUser(Name);
    EXPECT_GT(id, 0);
    EXPECT_EQ(LookUpRecordedUser(Name), id);

    RemoveRecordedUser(id);
    EXPECT_EQ(LookUpRecordedUser(Name), 0);
    EXPECT_EQ(ListedUsers(), before);
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(RecordedUsers, RemovingIdZeroDeletesNothingAndReportsNothing) {
    LookUpRecordedUser(Name);
    AddRecordedUser("WORKSTATION\\someone");
    const std::string before = ListedUsers();
    RemoveRecordedUser(0);
    EXPECT_EQ(ListedUsers(), before);
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(RecordedUsers, AddingANameAlreadyListedReportsOnceAndGivesZero) {
    LookUpRecordedUser(Name);
    ASSERT_GT(AddRecordedUser(Name), 0);
    EXPECT_EQ(AddRecordedUser(Name), 0);
    const auto lines = TraceLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("SettingsDlg UNIQUE constraint failed"), std::string::npos) << lines[0];
}

TEST_F(RecordedUsers, UnreadableStoreGivesZeroAndReports) {
    std::filesystem::create_directory(TestStorePath());
    EXPECT_EQ(LookUpRecordedUser(Name), 0);
    EXPECT_EQ(AddRecordedUser(Name), 0);
    EXPECT_EQ(TraceLines().size(), 2u);
    std::filesystem::remove(TestStorePath());
}

}  // namespace
