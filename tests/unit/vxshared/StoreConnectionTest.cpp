#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"
#include "support/TestEnvironment.h"
#include "vxshared/Identity.h"
#include "vxshared/StoreConnection.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>

namespace {

class StoreConnectionTest : public StoreTest {
  protected:
    void TearDown() override { SetProgramDirectoryForTesting(TestProgramDirectory()); }
};

TEST_F(StoreConnectionTest, StorePathIsFixedByTheFirstUse) {
    EXPECT_EQ(StorePath(), TestStorePath());

    ScratchFolder elsewhere;
    SetProgramDirectoryForTesting(elsewhere.WithSeparator());
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.Path());
    {
        StoreConnection store;
        EXPECT_EQ(store.Execute("CREATE TABLE Marker(X);"), SQLITE_OK);
    }
    std::filesystem::current_path(previous);

    EXPECT_EQ(StorePath(), TestStorePath());
    EXPECT_TRUE(std::filesystem::exists(TestStorePath()));
    EXPECT_FALSE(std::filesystem::exists(elsewhere.Path() / "vx.db"));
}

TEST_F(StoreConnectionTest, FailedPrepareReportsOnceYieldsNoRowAndReleasesEverything) {
    {
        // Warm the engine up so that only the operation's own memory is counted below.
        StoreConnection store;
        StoreStatement warm(store, "SELECT 1;", __LINE__, "VXQuery");
        warm.Step();
    }
    const sqlite3_int64 before = sqlite3_memory_used();
    {
        StoreConnection store;
        StoreStatement query(store, "SELECT ID FROM Process;", 77, "VXQuery");
        EXPECT_FALSE(query.Prepared());
        EXPECT_FALSE(query.Step());
        EXPECT_EQ(query.ColumnText(0), nullptr);
        EXPECT_EQ(query.ColumnInt(0), 0);
    }
    EXPECT_EQ(sqlite3_memory_used(), before) << "the connection or statement was not released";

    const auto lines = TraceLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(" 77 VXQuery no such table: Process"), std::string::npos) << lines[0];
}

TEST_F(StoreConnectionTest, QueryWithoutRowsYieldsNothingAndReportsNothing) {
    StoreBuilder builder(TestStorePath());
    StoreConnection store;
    StoreStatement query(store, "SELECT ID FROM Process;", __LINE__, "VXQuery");
    EXPECT_TRUE(query.Prepared());
    EXPECT_FALSE(query.Step());
    EXPECT_EQ(query.LastStepResult(), SQLITE_DONE);
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(StoreConnectionTest, BoundTextIsReadBackUnchanged) {
    StoreConnection store;
    StoreStatement query(store, "SELECT ?;", __LINE__, "SettingsDlg");
    EXPECT_EQ(query.BindText(1, "O'Brien; DROP TABLE x"), SQLITE_OK);
    ASSERT_TRUE(query.Step());
    EXPECT_STREQ(query.ColumnText(0), "O'Brien; DROP TABLE x");
}

}  // namespace
