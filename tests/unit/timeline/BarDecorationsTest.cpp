#include "TimelineTesting.h"
#include "support/StoreBuilder.h"
#include "unit/store/StoreQueryTesting.h"
#include "VXQuery/timeline/BarDecorations.h"

#include <gtest/gtest.h>

namespace {

using Counts = std::map<std::string, int>;
using Icons = std::map<std::int32_t, IconHandle>;
using Keys = std::map<std::int32_t, std::int32_t>;
using Texts = std::map<std::int32_t, std::string>;
using Strings = std::vector<std::string>;

const std::string Editor = "C:\\Tools\\edit.exe";
const std::string Gone = "C:\\Old\\gone.exe";
const std::string DescriptionOnly = "C:\\Tools\\tool.exe";
const std::string Bare = "C:\\Tools\\bare.exe";

// Paths 1 to 5: an executable with icon and version block, a missing one, one whose version
// block has only a description, a NULL path, and one with neither icon nor version block.
// Runs 1 and 2 share path 1, runs 6 and 7 path 5, run 8 names no Paths row.
class GatherDecorationsTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        StoreBuilder store(TestStorePath());
        store.AddPath(Editor);
        store.AddPath(Gone);
        store.AddPath(DescriptionOnly);
        store.Execute("INSERT INTO Paths(ID, Directory) VALUES(4, NULL);");
        store.AddPath(Bare);
        const int pathOfRun[] = {1, 1, 2, 3, 4, 5, 5, 99};
        for (int id = 1; id <= 8; ++id) {
            store.AddRun({id, "2013-04-29 10:00:00", "2013-04-29 10:05:00", pathOfRun[id - 1]});
            layout.bars[id] = BarRect{};
        }
        inspector.files[Editor] = {FakeIcon(1), "Editor", "Text editor", ""};
        inspector.files[DescriptionOnly] = {nullptr, "", "A tool", ""};
        inspector.files[Bare] = {};
    }
    void Gather() { GatherDecorations(layout, window, inspector); }

    TimelineLayout layout;
    ProcessWindow window;
    FakeInspector inspector;
};

TEST_F(GatherDecorationsTest, FillsPathsAndReadsEachExecutableOnce) {
    Gather();
    EXPECT_EQ(layout.pathByProcess, (Texts{{1, Editor},
                                           {2, Editor},
                                           {3, Gone},
                                           {4, DescriptionOnly},
                                           {5, ""},
                                           {6, Bare},
                                           {7, Bare}}));
    EXPECT_EQ(window.pathKeyMap, (Keys{{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 5}}));
    EXPECT_EQ(layout.iconsByPath, (Icons{{1, FakeIcon(1)}}));
    // A description alone stores an empty product name, so the bar shows no label at all.
    EXPECT_EQ(layout.productNameByPath, (Texts{{1, "Editor"}, {3, ""}}));
    // What was not found is asked again for the next bar of the same executable.
    EXPECT_EQ(inspector.iconReads, (Counts{{Editor, 1}, {DescriptionOnly, 1}, {Bare, 2}}));
    EXPECT_EQ(inspector.versionReads, (Counts{{Editor, 1}, {DescriptionOnly, 1}, {Bare, 2}}));
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(GatherDecorationsTest, CachesOutliveRebuilds) {
    Gather();
    layout.bars.erase(7);
    layout.pathByProcess[9] = "stale";

    Gather();
    EXPECT_EQ(layout.pathByProcess.size(), 6u);
    EXPECT_EQ(layout.pathByProcess.count(9), 0u);
    EXPECT_EQ(layout.iconsByPath, (Icons{{1, FakeIcon(1)}}));
    EXPECT_EQ(layout.productNameByPath, (Texts{{1, "Editor"}, {3, ""}}));
    EXPECT_EQ(inspector.iconReads, (Counts{{Editor, 1}, {DescriptionOnly, 2}, {Bare, 3}}));
    EXPECT_EQ(inspector.versionReads, (Counts{{Editor, 1}, {DescriptionOnly, 1}, {Bare, 3}}));
}

TEST_F(GatherDecorationsTest, FailedQueryIsReportedForEachBarAndLeavesItUndecorated) {
    StoreBuilder(TestStorePath()).Execute("DROP TABLE Paths;");
    layout.bars = {{1, BarRect{}}, {2, BarRect{}}};

    Gather();
    EXPECT_TRUE(layout.pathByProcess.empty());
    EXPECT_TRUE(window.pathKeyMap.empty());
    EXPECT_TRUE(inspector.iconReads.empty());
    EXPECT_EQ(TraceMessages(), (Strings{"Draw no such table: Paths", "Draw no such table: Paths"}));
}

// A path holding a NUL names another, shorter file; it reads as NULL, and the one record of it is
// the bar's own statement's, as if the bars had been looked up one by one.
TEST_F(GatherDecorationsTest, APathHoldingANulIsReportedByTheBarsOwnStatement) {
    StoreBuilder(TestStorePath())
        .Execute(
            "UPDATE Paths SET Directory=CAST(X'433A5C612E65786500622E657865' AS TEXT) "
            "WHERE ID=3;");

    Gather();
    EXPECT_EQ(layout.pathByProcess.at(4), "");
    EXPECT_EQ(window.pathKeyMap.at(4), 3);
    const Strings records = TraceRecordsWithoutStamps();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].rfind(" Draw Text with a NUL character read as NULL") !=
                std::string::npos)
        << records[0];
    EXPECT_NE(records[0].rfind("0 ", 0), 0u) << "a record without its line: " << records[0];
}

}  // namespace
