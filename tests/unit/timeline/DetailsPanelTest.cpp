/*
 * Tests BuildDetails and ViewSelectedProcess, which write the six-line details text for one run
 * and set the panel's icon and pending scroll size. They draw on the store, the layout's process
 * window and path maps, a fake file inspector and a run index. The fixture registers one local
 * executable with the inspector and caches one icon under Paths.ID 1. Show places a run in the
 * window maps, and Build rebuilds the index, then builds for an id and checks the fixed 0 by 150
 * size it returns. The cases cover totals grouped by CRC, missing rows and tables, CRC values that
 * are out of range or of the wrong type, which paths are asked about, and how long the icon lives.
 */
#include "support/StoreBuilder.h"
#include "unit/store/StoreQueryTesting.h"
#include "unit/timeline/TimelineTesting.h"
#include "support/RunIndexTesting.h"
#include "VXQuery/timeline/DetailsPanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

const std::string Editor = "C:\\Tools\\edit.exe";
// This path is never registered with the inspector, so it stands for an executable that no longer
// exists.
const std::string Gone = "C:\\Old\\gone.exe";

// The details of run id in a loaded window: its span when loaded, its Paths.ID and path.
class DetailsPanelTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        inspector.files[Editor] = {FakeIcon(1), "Editor", "Text editor", "64 bit executable"};
        // Runs whose Paths.ID is 1 get this icon.
        layout.iconsByPath[1] = HeldFakeIcon(1);
        shown.SetReady(true);
    }
    void Show(std::int32_t id, const char* creation, const char* destruction, std::int32_t pathId,
              const std::string& path) {
        // A null creation keeps the run out of runMap, so its start, end and duration print as
        // not-a-date-time even when the store holds its times.
        if (creation != nullptr) {
            window.runMap[id] = ProcessSpan{At(creation), At(destruction), id};
        }
        // Without this Paths.ID entry the run is not looked up at all; the test for a run without
        // a Paths.ID shows this.
        window.pathKeyMap[id] = pathId;
        layout.pathByProcess[id] = path;
    }
    // The index has read the store, so that it gives the total run time at once: one still reading
    // it leaves the total to a worker (ContextMenuTest), however briefly.
    std::string Build(std::int32_t id) {
        RunIndexTesting::Rebuild(index);
        panel.processId = id;
        const PixelSize size = BuildDetails(panel, layout, inspector, index);
        // Every build here returns 0 by 150, whatever the text says.
        EXPECT_EQ(size.cx, 0);
        EXPECT_EQ(size.cy, 150);
        // The build marks the scroll size pending, so the next paint measures the new text.
        EXPECT_TRUE(panel.scrollSizePending);
        return panel.detailsText;
    }

    TimelineSession shown;
    TimelineLayout& layout = shown.layout;
    ProcessWindow& window = shown.layout.processWindow;
    FakeInspector inspector;
    DetailsPanel panel;
    RunIndex index{TestStore()};
};

TEST_F(DetailsPanelTest, SixLinesAboutTheRun) {
    StoreBuilder store(TestStorePath());
    store.AddUser("HOST\\alice");
    store.AddPath(Editor);
    store.AddPath(Gone);
    // The last field is the CRC, and the one before it is the user id: run 10 names user 99, which
    // has no row.
    const RunRow runs[] = {
        {5, "2013-04-29 10:00:00", "2013-04-29 10:30:15", 1, 1, 77},
        {6, "2013-04-28 08:00:00", "2013-04-28 09:00:00", 1, 1, 77},
        {7, "2013-04-29 10:00:00", "2013-04-29 10:10:00", 2, 1, 0},
        {8, "2013-04-29 11:00:00", "2013-04-29 12:00:00", 2, 1, 0},
        {9, "2013-04-29 10:00:00", "2013-04-29 10:10:00", 1, 1, 4294967295u},
        {10, "2013-04-29 10:00:00", "2013-04-29 10:10:00", 1, 99, 77},
        {11, "2013-04-29 09:00:00", "2013-04-29 10:10:00", 1, 1, 0},
    };
    for (const RunRow& run : runs) {
        store.AddRun(run);
    }
    Show(5, "2013-04-29 10:00:00", "2013-04-29 10:30:15", 1, Editor);
    Show(7, "2013-04-29 10:00:00", "2013-04-29 10:10:00", 2, Gone);
    Show(9, "2013-04-29 10:00:00", "2013-04-29 10:10:00", 1, Editor);
    Show(10, "2013-04-29 10:00:00", "2013-04-29 10:10:00", 1, Editor);
    // Run 11 is in the store but has no span in the window, so only its path-based lines and user
    // come out.
    Show(11, nullptr, nullptr, 1, Editor);

    // Run 5's total is 00:30:15 + 01:00:00 + 00:10:00 = 01:40:15 across CRC 77. CRC 4294967295
    // matches only run 9, so its total is its own 00:10:00. CRC 0 leaves the total empty.
    const struct {
        std::int32_t id;
        std::string text;
        IconHandle icon;
    } cases[] = {
        // The total counts runs 5, 6 and 10, whoever ran them and whenever.
        {5,
         "Start 2013-Apr-29 10:00:00 End 2013-Apr-29 10:30:15 Duration 00:30:15 Total Duration: "
         "01:40:15\r\nUser: HOST\\alice\r\nPath: C:\\Tools\\edit.exe\r\nEditor Text editor\r\n64 "
         "bit executable\r\nCRC: 77",
         FakeIcon(1)},
        // No CRC: no total, although runs with CRC 0 are in the store.
        {7,
         "Start 2013-Apr-29 10:00:00 End 2013-Apr-29 10:10:00 Duration 00:10:00 Total Duration: "
         "\r\nUser: HOST\\alice\r\nPath: C:\\Old\\gone.exe\r\n \r\nExecutable no longer "
         "exists\r\nCRC: 0",
         nullptr},
        {9,
         "Start 2013-Apr-29 10:00:00 End 2013-Apr-29 10:10:00 Duration 00:10:00 Total Duration: "
         "00:10:00\r\nUser: HOST\\alice\r\nPath: C:\\Tools\\edit.exe\r\nEditor Text editor\r\n64 "
         "bit executable\r\nCRC: 4294967295",
         FakeIcon(1)},
        // The user row is missing: no user, CRC 0 and so no total.
        {10,
         "Start 2013-Apr-29 10:00:00 End 2013-Apr-29 10:10:00 Duration 00:10:00 Total Duration: "
         "\r\nUser: \r\nPath: C:\\Tools\\edit.exe\r\nEditor Text editor\r\n64 bit "
         "executable\r\nCRC: 0",
         FakeIcon(1)},
        {11,
         "Start not-a-date-time End not-a-date-time Duration not-a-date-time Total Duration: "
         "\r\nUser: HOST\\alice\r\nPath: C:\\Tools\\edit.exe\r\nEditor Text editor\r\n64 bit "
         "executable\r\nCRC: 0",
         FakeIcon(1)},
    };
    for (const auto& c : cases) {
        // Each case starts from a different held icon, so the expected handle shows that the build
        // replaced it, and nullptr that it cleared it.
        panel.icon = HeldFakeIcon(2);
        EXPECT_EQ(Build(c.id), c.text) << c.id;
        EXPECT_EQ(panel.icon.get(), c.icon) << c.id;
    }
    // An executable that does not exist is never asked for its version.
    EXPECT_EQ(inspector.versionReads.count(Gone), 0u);
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(DetailsPanelTest, RunWithoutPathsIdIsNotLookedUpAndKeepsTheIcon) {
    // No VXLogUser table: a query would leave a report.
    StoreBuilder store(TestStorePath());
    store.AddRun({5, "2013-04-29 10:00:00", "2013-04-29 10:30:15", 1, 1, 77});
    window.runMap[5] = ProcessSpan{At("2013-04-29 10:00:00"), At("2013-04-29 10:30:15"), 5};
    layout.pathByProcess[5] = Editor;
    panel.icon = HeldFakeIcon(2);

    // Run 5 is in runMap, yet its span is not printed: with no pathKeyMap entry, every field stays
    // at its empty default.
    EXPECT_EQ(Build(5),
              "Start not-a-date-time End not-a-date-time Duration not-a-date-time Total Duration: "
              "\r\nUser: \r\nPath: \r\n \r\n\r\nCRC: 0");
    // The icon held from before is kept, not cleared.
    EXPECT_EQ(panel.icon.get(), FakeIcon(2));
    EXPECT_TRUE(inspector.versionReads.empty());
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(DetailsPanelTest, FailedQueryIsReportedAndTheRestIsBuilt) {
    StoreBuilder store(TestStorePath());
    store.AddRun({5, "2013-04-29 10:00:00", "2013-04-29 10:30:15", 1, 1, 77});
    Show(5, "2013-04-29 10:00:00", "2013-04-29 10:30:15", 1, Editor);
    // Run 6 gets a Paths.ID but has neither a span nor a path, so its text stays at its defaults.
    window.pathKeyMap[6] = 1;

    EXPECT_EQ(Build(5),
              "Start 2013-Apr-29 10:00:00 End 2013-Apr-29 10:30:15 Duration 00:30:15 Total "
              "Duration: \r\nUser: \r\nPath: C:\\Tools\\edit.exe\r\nEditor Text editor\r\n64 bit "
              "executable\r\nCRC: 0");
    // A run with a Paths.ID but no path: no executable to ask about.
    EXPECT_EQ(Build(6),
              "Start not-a-date-time End not-a-date-time Duration not-a-date-time Total Duration: "
              "\r\nUser: \r\nPath: \r\n \r\n\r\nCRC: 0");
    // Both builds ran the user query, and each failure leaves one report.
    EXPECT_EQ(TraceMessages(), (Strings{"VXTimeInfo no such table: VXLogUser",
                                        "VXTimeInfo no such table: VXLogUser"}));
}

// A CRC is read whole: a value no 32-bit checksum can be is no checksum at all, rather than the
// CRC of another executable (5 for 2^32 + 5), whose total would then be shown.
TEST_F(DetailsPanelTest, CrcThatNoChecksumCanBeIsReportedAndCountsAsNone) {
    StoreBuilder store(TestStorePath());
    store.AddUser("HOST\\alice");
    store.AddRun({5, "2013-04-29 10:00:00", "2013-04-29 10:30:00", 1, 1, 5});
    store.AddRun({6, "2013-04-29 11:00:00", "2013-04-29 11:10:00", 1, 1, 4294967295u});
    // 4294967301 is 2^32 + 5 and -1 wraps to 4294967295, so read as 32 bits they would match runs
    // 5 and 6. 5.5, text and NULL are not integers, and 6.0 is a whole number.
    store.Execute(
        "INSERT INTO Process(ID, CRC, UserID) VALUES"
        "(7, 4294967301, 1), (8, -1, 1), (9, 5.5, 1), (10, 'crc', 1), (11, NULL, 1), (12, 6.0, "
        "1);");
    const struct {
        std::int32_t id;
        const char* lastLines;
    } cases[] = {
        {7, "CRC: 0"}, {8, "CRC: 0"}, {9, "CRC: 0"}, {10, "CRC: 0"}, {11, "CRC: 0"}, {12, "CRC: 6"},
    };
    for (const auto& c : cases) {
        // Every case gets the same five-minute span in the window; the total comes from the store.
        Show(c.id, "2013-04-29 12:00:00", "2013-04-29 12:05:00", 1, Editor);
        const std::string text = Build(c.id);
        EXPECT_THAT(text, testing::EndsWith(c.lastLines)) << c.id;
        // Only run 12 has a total. Its CRC 6 matches no other run, and the row inserted here sets
        // no times, so the total is zero.
        EXPECT_THAT(text, testing::HasSubstr(c.id == 12 ? "Total Duration: 00:00:00\r\n"
                                                        : "Total Duration: \r\n"))
            << c.id;
    }
    // The out-of-range, negative, fractional and text values are each reported once; NULL gives
    // CRC 0 without a report.
    EXPECT_EQ(TraceMessages(), Strings(4, "VXTimeInfo Invalid CRC"));
}

TEST_F(DetailsPanelTest, ViewProcessBuildsOnlyForASelectionOfAReadyModel) {
    StoreBuilder store(TestStorePath());
    store.AddUser("HOST\\alice");
    store.AddRun({5, "2013-04-29 10:00:00", "2013-04-29 10:30:15", 1, 1, 0});
    Show(5, "2013-04-29 10:00:00", "2013-04-29 10:30:15", 1, Editor);
    panel.processId = 9;
    panel.detailsText = "earlier";

    // With no selection nothing is built.
    EXPECT_FALSE(ViewSelectedProcess(panel, shown, inspector, index));
    shown.selectedProcess = 5;
    shown.SetReady(false);
    // A selection is not enough while the model is not ready.
    EXPECT_FALSE(ViewSelectedProcess(panel, shown, inspector, index));
    EXPECT_EQ(panel.processId, 9);
    EXPECT_EQ(panel.detailsText, "earlier");
    // The panel is left exactly as it was, and no scroll size is asked for.
    EXPECT_FALSE(panel.scrollSizePending);

    shown.SetReady(true);
    // Ready and selected, it builds for the selected id and passes on the size from the build.
    const std::optional<PixelSize> size = ViewSelectedProcess(panel, shown, inspector, index);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->cy, 150);
    EXPECT_EQ(panel.processId, 5);
    EXPECT_THAT(panel.detailsText, testing::HasSubstr("\r\nUser: HOST\\alice\r\n"));
}

// Lines 4 and 5 for every kind of path. The interface thread asks only a local executable; a
// network one is described as the load found it, and a device or relative path never names one.
TEST_F(DetailsPanelTest, OnlyLocalExecutablesAreAskedAndNetworkOnesAreTakenFromTheLoad) {
    StoreBuilder store(TestStorePath());
    store.AddUser("HOST\\alice");
    const std::string shared = "\\\\server\\tools\\edit.exe";
    const std::string sharedGone = "\\\\server\\old\\gone.exe";
    const std::string silent = "\\\\quiet\\tools\\edit.exe";
    const std::string unasked = "\\\\other\\tools\\edit.exe";
    ExecutableFacts facts;
    facts.exists = true;
    facts.product = "Shared";
    facts.description = "Editor on a share";
    facts.binaryKind = "32 bit executable";
    // A path mapped to facts that exist is described from them, and default facts read as gone. A
    // nullopt entry, like a network path absent from the map, reads as not answering.
    layout.networkExecutables = {
        {shared, facts}, {sharedGone, ExecutableFacts{}}, {silent, std::nullopt}};
    const struct {
        std::string path;
        std::string lines;
    } cases[] = {
        {Editor, "Asked \r\n64 bit executable"},
        {shared, "Shared Editor on a share\r\n32 bit executable"},
        {sharedGone, " \r\nExecutable no longer exists"},
        {silent, " \r\nExecutable on the network did not answer"},
        {unasked, " \r\nExecutable on the network did not answer"},
        {"\\\\.\\pipe\\edit.exe", " \r\nExecutable no longer exists"},
        {"edit.exe", " \r\nExecutable no longer exists"},
    };
    // Each path gets its own run id, starting at 1.
    std::int32_t id = 1;
    for (const auto& c : cases) {
        // Every path is registered with the inspector, so the counts at the end show which paths
        // were actually asked.
        inspector.files[c.path] = {FakeIcon(1), "Asked", "", "64 bit executable"};
        store.AddRun({id, "2013-04-29 10:00:00", "2013-04-29 10:10:00", 1, 1, 0});
        Show(id, "2013-04-29 10:00:00", "2013-04-29 10:10:00", 1, c.path);
        EXPECT_THAT(Build(id), testing::HasSubstr("\r\n" + c.lines + "\r\nCRC: 0")) << c.path;
        ++id;
    }
    // Only the local executable was checked and read, once each.
    EXPECT_EQ(inspector.existsChecks, (std::map<std::string, int>{{Editor, 1}}));
    EXPECT_EQ(inspector.versionReads, (std::map<std::string, int>{{Editor, 1}}));
}

// The panel holds its icon, so that the icon cache dropping it destroys nothing the panel shows.
TEST_F(DetailsPanelTest, ThePanelsIconOutlivesTheCachesHold) {
    StoreBuilder store(TestStorePath());
    store.AddUser("HOST\\alice");
    store.AddRun({5, "2013-04-29 10:00:00", "2013-04-29 10:30:15", 1, 1, 0});
    Show(5, "2013-04-29 10:00:00", "2013-04-29 10:30:15", 1, Editor);
    // The counter is static so that a lambda with no captures can count deletions.
    static int destroyed = 0;
    // The cache holds the only share until the build takes one for the panel.
    layout.iconsByPath[1] = SharedIcon(FakeIcon(3), [](IconHandle) { ++destroyed; });
    Build(5);
    layout.iconsByPath.clear();
    // Clearing the cache destroys nothing, because the panel still holds a share.
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(panel.icon.get(), FakeIcon(3));
    panel.icon.reset();
    // Releasing the panel's share runs the deleter exactly once.
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
