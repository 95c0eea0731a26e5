#include "TimelineTesting.h"
#include "support/StoreBuilder.h"
#include "unit/inspect/SlowServers.h"
#include "unit/store/StoreQueryTesting.h"
#include "VXQuery/timeline/BarDecorations.h"
#include "VXQuery/timeline/TimelineSession.h"

#include <gtest/gtest.h>

#include <atomic>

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
            layout.bars[id] = Rect{};
        }
        inspector.files[Editor] = {FakeIcon(1), "Editor", "Text editor", ""};
        inspector.files[DescriptionOnly] = {nullptr, "", "A tool", ""};
        inspector.files[Bare] = {};
    }
    void Gather() { GatherDecorations(TestStore(), shown.window, layout, shown.caches, inspector); }

    TimelineSession shown;
    TimelineLayout& layout = shown.layout;
    ProcessWindow& window = shown.layout.processWindow;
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
    EXPECT_EQ(IconsOf(layout.iconsByPath), (Icons{{1, FakeIcon(1)}}));
    // A description alone stores an empty product name, so the bar shows no label at all.
    EXPECT_EQ(layout.productNameByPath, (Texts{{1, "Editor"}, {3, ""}}));
    // What was not found is asked again for the next bar of the same executable.
    EXPECT_EQ(inspector.iconReads, (Counts{{Editor, 1}, {DescriptionOnly, 1}, {Bare, 2}}));
    EXPECT_EQ(inspector.versionReads, (Counts{{Editor, 1}, {DescriptionOnly, 1}, {Bare, 2}}));
    EXPECT_TRUE(TraceLines().empty());
}

// Zoomed out, a file that gave no icon or no product name is read once per gathering instead of
// once per bar; the bars show the same at every zoom, and a second Paths row of one file (runs 9
// and 10) still gets that file's product name.
TEST_F(GatherDecorationsTest, ZoomedOutAFileIsReadOncePerGathering) {
    {
        StoreBuilder store(TestStorePath());
        const int editorAgain = store.AddPath(Editor);
        store.AddRun({9, "2013-04-29 10:00:00", "2013-04-29 10:05:00", editorAgain});
        store.AddRun({10, "2013-04-29 10:00:00", "2013-04-29 10:05:00", editorAgain});
    }
    struct Case {
        std::int32_t secondsPerPixel;
        int bareReads;
    };
    for (const Case& zoom : {Case{1, 2}, Case{300, 1}}) {
        SCOPED_TRACE(zoom.secondsPerPixel);
        TimeWindow zoomed;
        zoomed.secondsPerPixel = zoom.secondsPerPixel;
        TimelineLayout shown;
        for (std::int32_t id = 1; id <= 10; ++id) {
            shown.bars[id] = Rect{};
        }
        const ProcessWindow& loaded = shown.processWindow;
        DecorationCaches caches;
        FakeInspector reader;
        reader.files = inspector.files;
        GatherDecorations(TestStore(), zoomed, shown, caches, reader);
        EXPECT_EQ(loaded.pathKeyMap.size(), 9u);
        EXPECT_EQ(IconsOf(shown.iconsByPath), (Icons{{1, FakeIcon(1)}, {6, FakeIcon(1)}}));
        EXPECT_EQ(shown.productNameByPath, (Texts{{1, "Editor"}, {3, ""}, {6, "Editor"}}));
        EXPECT_EQ(reader.iconReads,
                  (Counts{{Editor, 1}, {DescriptionOnly, 1}, {Bare, zoom.bareReads}}));
        EXPECT_EQ(reader.versionReads,
                  (Counts{{Editor, 2}, {DescriptionOnly, 1}, {Bare, zoom.bareReads}}));
    }
}

TEST_F(GatherDecorationsTest, CachesOutliveRebuilds) {
    Gather();
    layout.bars.erase(7);
    layout.pathByProcess[9] = "stale";

    Gather();
    EXPECT_EQ(layout.pathByProcess.size(), 6u);
    EXPECT_EQ(layout.pathByProcess.count(9), 0u);
    EXPECT_EQ(IconsOf(layout.iconsByPath), (Icons{{1, FakeIcon(1)}}));
    EXPECT_EQ(layout.productNameByPath, (Texts{{1, "Editor"}, {3, ""}}));
    EXPECT_EQ(inspector.iconReads, (Counts{{Editor, 1}, {DescriptionOnly, 2}, {Bare, 3}}));
    EXPECT_EQ(inspector.versionReads, (Counts{{Editor, 1}, {DescriptionOnly, 1}, {Bare, 3}}));
}

TEST_F(GatherDecorationsTest, FailedQueryIsReportedForEachBarAndLeavesItUndecorated) {
    StoreBuilder(TestStorePath()).Execute("DROP TABLE Paths;");
    layout.bars = {{1, Rect{}}, {2, Rect{}}};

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

// A store of one run for each path: run N has Paths.ID N.
class StoredPathsTest : public StoreTest {
  protected:
    void AddExecutables(const std::vector<std::string>& paths) {
        StoreBuilder store(TestStorePath());
        for (const std::string& path : paths) {
            const int id = store.AddPath(path);
            store.AddRun({id, "2013-04-29 10:00:00", "2013-04-29 10:05:00", id});
            layout.bars[id] = Rect{};
        }
    }
    // A window of the bars of these runs only, decorated by asking inspected.
    void Show(const std::vector<std::int32_t>& ids, ExecutableInspector& inspected) {
        layout.bars.clear();
        for (const std::int32_t id : ids) {
            layout.bars[id] = Rect{};
        }
        GatherDecorations(TestStore(), shown.window, layout, shown.caches, inspected);
    }

    TimelineSession shown;
    TimelineLayout& layout = shown.layout;
    ProcessWindow& window = shown.layout.processWindow;
    FakeInspector inspector;
};

// Every path below names an executable the fake has; none but the local one may be asked about:
// a device or pipe is never opened, and a relative path is resolved by each call in its own way.
TEST_F(StoredPathsTest, DevicesAndRelativePathsAreNeverInspectedAndShowAsMissing) {
    const std::vector<std::string> paths = {
        "\\\\.\\pipe\\edit.exe",
        "\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\edit.exe",
        "edit.exe",
        "C:edit.exe",
        "\\Tools\\edit.exe",
        Editor,
    };
    AddExecutables(paths);
    for (const std::string& path : paths) {
        inspector.files[path] = {FakeIcon(1), "Editor", "", ""};
    }
    GatherDecorations(TestStore(), shown.window, layout, shown.caches, inspector);
    EXPECT_EQ(layout.pathByProcess.size(), paths.size());
    EXPECT_EQ(inspector.existsChecks, (Counts{{Editor, 1}}));
    EXPECT_EQ(inspector.iconReads, (Counts{{Editor, 1}}));
    EXPECT_EQ(inspector.versionReads, (Counts{{Editor, 1}}));
    EXPECT_EQ(IconsOf(layout.iconsByPath), (Icons{{6, FakeIcon(1)}}));
    EXPECT_EQ(layout.productNameByPath, (Texts{{6, "Editor"}}));
    EXPECT_TRUE(layout.networkExecutables.empty());
}

// A store may write one Paths row for every run: the rows that name one file share its icon,
// whatever the case of their letters.
TEST_F(StoredPathsTest, PathsRowsThatNameOneFileShareOneIcon) {
    AddExecutables({Editor, Editor, "c:\\TOOLS\\Edit.exe", Bare});
    inspector.files[Editor] = {FakeIcon(1), "Editor", "", ""};
    inspector.files["c:\\TOOLS\\Edit.exe"] = {FakeIcon(2), "Editor", "", ""};
    inspector.files[Bare] = {FakeIcon(3), "", "", ""};
    GatherDecorations(TestStore(), shown.window, layout, shown.caches, inspector);
    EXPECT_EQ(IconsOf(layout.iconsByPath),
              (Icons{{1, FakeIcon(1)}, {2, FakeIcon(1)}, {3, FakeIcon(1)}, {4, FakeIcon(3)}}));
    EXPECT_EQ(inspector.iconReads, (Counts{{Editor, 1}, {Bare, 1}}));
    EXPECT_EQ(shown.caches.icons.Size(), 2u);
}

std::atomic<int> liveIcons{0};

// Every executable exists and has an icon of its own, which counts itself while it lives.
class CountingInspector : public FakeInspector {
  public:
    IconHandle IconOf(const std::string& path) override {
        FakeInspector::IconOf(path);
        ++liveIcons;
        return new int(0);
    }
    IconRelease IconReleaser() const override {
        return [](IconHandle icon) {
            delete static_cast<int*>(icon);
            --liveIcons;
        };
    }
};

// Paging through windows that together name more executables than the cache keeps: no more
// icons live than the cache's capacity and a holder of its own (as the details panel holds its
// icon), every bar of a window within the capacity gets its icon, and an icon dropped is read
// again when its bar is drawn again. A window of more executables than the capacity shows only as
// many icons.
TEST_F(StoredPathsTest, TheIconCacheKeepsNoMoreThanItsCapacityAndReadsDroppedIconsAgain) {
    std::vector<std::string> paths;
    for (int number = 1; number <= 8; ++number) {
        paths.push_back("C:\\Apps\\" + std::to_string(number) + ".exe");
    }
    AddExecutables(paths);
    CountingInspector counting;
    for (const std::string& path : paths) {
        counting.files[path] = {};
    }
    shown.caches.icons = IconCache(3);
    const std::vector<std::vector<std::int32_t>> pages = {{1, 2, 3}, {4, 5}, {6, 7, 8}, {1, 2}};
    for (const auto& page : pages) {
        Show(page, counting);
        EXPECT_EQ(layout.iconsByPath.size(), page.size());
        EXPECT_LE(liveIcons, 3);
    }
    EXPECT_EQ(counting.iconReads[paths[0]], 2);
    EXPECT_EQ(counting.iconReads[paths[7]], 1);

    SharedIcon held = layout.iconsByPath.at(1);
    Show({3, 4, 5, 6, 7}, counting);
    EXPECT_EQ(layout.iconsByPath.size(), 3u);
    EXPECT_EQ(liveIcons, 4);
    layout.iconsByPath.clear();
    shown.caches.icons = IconCache(3);
    EXPECT_EQ(liveIcons, 1);
    held.reset();
    EXPECT_EQ(liveIcons, 0);
}

// Paging through windows that together name more Paths rows than the product-name cache keeps: it
// keeps no more than its capacity, every bar of a window gets its name however many the window
// names, and a name dropped is read again when its bar is shown again.
TEST_F(StoredPathsTest, TheProductNameCacheKeepsNoMoreThanItsCapacityAndReadsDroppedNamesAgain) {
    std::vector<std::string> paths;
    for (int number = 1; number <= 8; ++number) {
        paths.push_back("C:\\Apps\\" + std::to_string(number) + ".exe");
    }
    AddExecutables(paths);
    for (const std::string& path : paths) {
        inspector.files[path] = {nullptr, "Product of " + path, "", ""};
    }
    shown.caches.productNames = ProductNameCache(3);
    const std::vector<std::vector<std::int32_t>> pages = {
        {1, 2, 3}, {4, 5}, {6, 7, 8}, {1, 2}, {3, 4, 5, 6, 7}};
    for (const auto& page : pages) {
        Show(page, inspector);
        EXPECT_EQ(layout.productNameByPath.size(), page.size());
        EXPECT_LE(shown.caches.productNames.Size(), 3u);
    }
    EXPECT_EQ(layout.productNameByPath.at(7), "Product of " + paths[6]);
    EXPECT_EQ(inspector.versionReads[paths[0]], 2);
    EXPECT_EQ(inspector.versionReads[paths[2]], 2);
    EXPECT_EQ(inspector.versionReads[paths[7]], 1);
}

// A server that does not answer holds the load no longer than its wait; the bars of its
// executables show their paths alone, and the details will say that it did not answer.
TEST_F(StoredPathsTest, NetworkPathsAnswerWithinTheWaitOrShowOnlyTheirPaths) {
    const std::string dead = "\\\\dead\\tools\\edit.exe";
    const std::string live = "\\\\live\\tools\\edit.exe";
    AddExecutables({dead, live, "C:\\Apps\\local.exe", dead});
    SlowServers servers;
    const auto start = std::chrono::steady_clock::now();
    GatherDecorations(TestStore(), shown.window, layout, shown.caches, servers,
                      std::chrono::milliseconds(300));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(waited, std::chrono::milliseconds(1500));

    EXPECT_EQ(layout.pathByProcess.size(), 4u);
    EXPECT_EQ(layout.iconsByPath.count(1) + layout.iconsByPath.count(4), 0u);
    EXPECT_EQ(layout.iconsByPath.count(2) + layout.iconsByPath.count(3), 2u);
    EXPECT_EQ(layout.productNameByPath,
              (Texts{{2, "Product of " + live}, {3, "Product of C:\\Apps\\local.exe"}}));
    ASSERT_EQ(layout.networkExecutables.size(), 2u);
    EXPECT_EQ(layout.networkExecutables.at(dead), std::nullopt);
    const std::optional<ExecutableFacts>& facts = layout.networkExecutables.at(live);
    ASSERT_TRUE(facts);
    EXPECT_TRUE(facts->exists);
    EXPECT_EQ(facts->binaryKind, "64 bit executable");
    EXPECT_EQ(facts->icon, nullptr) << "the icon cache holds the icon";
    EXPECT_EQ(servers.Waiting(), 1);
}

}  // namespace
