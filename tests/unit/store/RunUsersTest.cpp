#include "StoreQueryTesting.h"
#include "support/StoreBuilder.h"
#include "VXQuery/store/RunUsers.h"

#include <gtest/gtest.h>

namespace {

using Users = std::map<std::int32_t, std::string>;
using Strings = std::vector<std::string>;

class RunUsersTest : public StoreTest {};

// Only the runs asked for, each with its own user; a run whose user row is gone, and an ID the
// store does not hold, name nobody.
TEST_F(RunUsersTest, UsersOfTheRunsAskedFor) {
    StoreBuilder store(TestStorePath());
    store.AddUser("HOST\\alice");
    store.AddUser("HOST\\bob");
    const RunRow runs[] = {
        {1, "2013-04-29 12:10:00", "2013-04-29 12:20:00", 1, 1},
        {2, "2013-04-29 12:11:00", "2013-04-29 12:21:00", 1, 2},
        {3, "2013-04-29 12:12:00", "2013-04-29 12:22:00", 1, 9},
        {4, "2013-04-29 12:13:00", "2013-04-29 12:23:00", 1, 1},
    };
    for (const RunRow& run : runs) {
        store.AddRun(run);
    }
    EXPECT_EQ(UsersOfRuns(TestStore(), {1, 2, 3, 99}),
              (Users{{1, "HOST\\alice"}, {2, "HOST\\bob"}}));
    EXPECT_TRUE(UsersOfRuns(TestStore(), {}).empty());
    EXPECT_TRUE(TraceLines().empty());
}

// A recorder's store without the user list names no users and reports nothing; a store whose
// runs cannot be read names none and says why.
TEST_F(RunUsersTest, StoreWithoutUsersOrRunsNamesNone) {
    StoreBuilder store(TestStorePath());
    store.AddRun({1, "2013-04-29 12:10:00", "2013-04-29 12:20:00"});
    EXPECT_TRUE(UsersOfRuns(TestStore(), {1}).empty());
    EXPECT_TRUE(TraceLines().empty());

    store.AddUser("HOST\\alice");
    store.Execute("DROP TABLE Process;");
    EXPECT_TRUE(UsersOfRuns(TestStore(), {1}).empty());
    EXPECT_EQ(TraceMessages(), Strings{"VXQuery no such table: Process"});
}

}  // namespace
