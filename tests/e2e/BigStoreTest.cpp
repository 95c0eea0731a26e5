// The real Vexlog.exe on big stores. On a hundred thousand runs, where the drill-down and the load
// go through the run index once it has read the store: a month's days and a typed jump's bars
// must be what the literal statements give, worked out here with the core's own filters and line
// assignment. The month is asked at once (before the index may have read the store) and again
// after it has had time to. On windows that together name twelve thousand executables: paging
// through them holds a bounded number of icons, and every bar still shows its icon.
#include "VexlogSession.h"
#include "fixtures/FixtureFiles.h"
#include "VXQuery/res/resource.h"
#include "VXQuery/store/StoreSql.h"
#include "VXQuery/store/WindowFilter.h"
#include "VXQuery/timeline/BarRect.h"
#include "VXQuery/timeline/LineAssignment.h"
#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using boost::posix_time::minutes;
using boost::posix_time::time_from_string;

// Runs created on every third day of April 2013, in an order unrelated to their
// IDs, two by two at the same creation time, some exactly at midnight, some without an end, a few
// lasting days.
const char FillStore[] =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
    "INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID) "
    "SELECT i, c, CASE WHEN i % 97 = 0 THEN NULL WHEN i % 4999 = 0 THEN c + 3 "
    "ELSE c + (i * 7919 % 5400) / 86400.0 END, 7, 1 + i % 2, 1 FROM ("
    "SELECT i, JULIANDAY('2013-04-01') + (1 + ((i / 2) * 2654435761 % 10) * 3) "
    "+ CASE WHEN i % 41 = 0 THEN 0 ELSE ((i / 2) * 40503 % 86400) / 86400.0 END AS c FROM n);";

class BigStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        {
            StoreBuilder store(StorePath());
            store.AddPath("C:\\windows\\system32\\notepad.exe");
            store.AddPath("C:\\Program Files\\Gone\\gone.exe");
            store.Execute(FillStore);
        }
        reference.emplace(StorePath());
        vexlog.emplace(folder.Path());
        ASSERT_NE(vexlog->Frame(), nullptr);
        timeline = vexlog->Child(0, "VXScroll");
        ASSERT_NE(timeline, nullptr);
    }

    std::string StorePath() const { return (folder.Path() / "vx.db").string(); }

    std::string JulianDay(const boost::posix_time::ptime& time) {
        std::string text = boost::posix_time::to_iso_extended_string(time);
        text[10] = ' ';
        return reference->QueryText("SELECT JULIANDAY('" + text + "');");
    }

    // The days of April 2013 whose literal probe finds a row.
    Strings ReferenceDays() {
        Strings days;
        for (int number = 1; number <= 30; ++number) {
            const boost::gregorian::date day(2013, 4, number);
            const boost::posix_time::ptime midnight(day);
            const JulianDays bounds{JulianDay(midnight), JulianDay(midnight + minutes(1440))};
            if (!reference->QueryText(StoreSql::AnyRunIn + RangeFilterOf(bounds) + ";").empty()) {
                days.push_back(boost::gregorian::to_iso_extended_string(day));
            }
        }
        return days;
    }

    // The bars of the window from start in a frame as wide as the program's, by the literal
    // statement and the line assignment, clipped as the layout clips them.
    std::map<int, Rect> ReferenceBars(const boost::posix_time::ptime& start) {
        RECT frame = {};
        GetWindowRect(vexlog->Frame(), &frame);
        const boost::posix_time::ptime end = start + minutes((frame.right - frame.left) / 60);
        const std::string sql = StoreSql::WindowRuns +
                                WindowFilterOf({JulianDay(start), JulianDay(end)}) +
                                StoreSql::WindowRunsEnd;
        sqlite3* db = nullptr;
        sqlite3_open(StorePath().c_str(), &db);
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &rows, nullptr);
        std::list<ProcessSpan> runs;
        std::map<int, ProcessSpan> byId;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            if (sqlite3_column_type(rows, 2) == SQLITE_NULL) {
                continue;
            }
            ProcessSpan span;
            span.id = sqlite3_column_int(rows, 0);
            span.creation =
                time_from_string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)));
            span.destruction =
                time_from_string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)));
            runs.push_back(span);
            byId.emplace(span.id, span);
        }
        sqlite3_finalize(rows);
        sqlite3_close(db);
        std::map<std::int32_t, std::int32_t> lines;
        std::int32_t lineCount = 0;
        AssignLines(runs, lines, lineCount);
        std::map<int, Rect> bars;
        for (const auto& [id, span] : byId) {
            bars[id] = BarRectFor(std::max(span.creation, start), std::min(span.destruction, end),
                                  TimeWindow{start, end}, lines.at(id));
        }
        return bars;
    }

    void Query(const std::string& text) const {
        vexlog->TypeIntoDateBox(text);
        vexlog->PostCommand(ID_QUERY);
    }

    ScratchFolder folder;
    std::optional<StoreBuilder> reference;
    std::optional<VexlogSession> vexlog;
    HWND timeline = nullptr;
};

TEST_F(BigStoreTest, MonthDrillDownListsTheDaysTheProbesFind) {
    const Strings days = ReferenceDays();
    ASSERT_GT(days.size(), 5u);
    ASSERT_LT(days.size(), 30u);
    Query("2013-04");
    ASSERT_TRUE(WaitFor([&] { return vexlog->DateBoxList() == days; }, 30000));
    Sleep(3000);
    Query("2013-04-14");
    ASSERT_TRUE(WaitFor([&] { return vexlog->DateBoxList().size() == 24; }));
    Query("2013-04");
    EXPECT_TRUE(WaitFor([&] { return vexlog->DateBoxList() == days; }));
}

// The colour at the top of each visible line, every few units along: the bar's fill inside a
// reference bar, the background outside every bar; the few units around each bar's edges, where
// the marks are drawn, are not looked at.
TEST_F(BigStoreTest, TypedJumpShowsTheBarsTheLiteralLoadGives) {
    Sleep(3000);
    const boost::posix_time::ptime start = time_from_string("2013-04-14 10:00:00");
    const std::map<int, Rect> bars = ReferenceBars(start);
    ASSERT_GT(bars.size(), 20u);
    Query("2013-04-14 10:00");
    ASSERT_TRUE(WaitFor([&] { return vexlog->StatusText().rfind("Queried at ", 0) == 0; }, 30000));
    ASSERT_TRUE(vexlog->BringToFront());
    Sleep(500);
    RECT client = {};
    GetClientRect(timeline, &client);
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    const COLORREF fill = RGB(2, 96, 202);
    int compared = 0;
    Strings wrong;
    for (int top = 1; top + 40 <= client.bottom; top += LinePitch) {
        for (int x = 0; x < client.right; x += 3) {
            bool nearEdge = false;
            bool inside = false;
            for (const auto& [id, bar] : bars) {
                if (bar.top != top) {
                    continue;
                }
                nearEdge = nearEdge || std::abs(x - bar.left) <= 3 || std::abs(x - bar.right) <= 3;
                inside = inside || (x >= bar.left && x < bar.right);
            }
            if (nearEdge) {
                continue;
            }
            const COLORREF seen = ScreenPixel(timeline, {x, top + 2});
            ++compared;
            if (seen != (inside ? fill : background)) {
                wrong.push_back(std::to_string(x) + "," + std::to_string(top + 2));
            }
        }
    }
    EXPECT_GT(compared, 500);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " pixels differ, first at " << wrong.front();
}

// Twelve thousand executables, the names of one fixture whose only icon is a red square, 27 runs
// to a line and 14 lines to a window of 21 minutes, one window after the other.
constexpr int Executables = 12000;
constexpr int SlotsPerLine = 27;
constexpr int LinesPerWindow = 14;
constexpr int RunsPerWindow = SlotsPerLine * LinesPerWindow;
constexpr int SlotSeconds = 45;
constexpr int RunSeconds = 40;
constexpr RECT FrameOf21Minutes = {0, 0, 1260, 1000};
const COLORREF IconRed = RGB(255, 0, 0);

// What a session can hold of each icon: a user object, and its bitmaps among the GDI objects.
// The program keeps 2,000 icons at most, and a few hundred objects of its own.
constexpr DWORD UserObjectBound = 2500;
constexpr DWORD GdiObjectBound = 5000;

// How many more user objects (menus here) the session can make. Wine keeps one table of user
// objects for the whole session and does not count them for GetGuiResources: what the program
// holds is what the driver can no longer make. While this runs no other process can make any, so
// it is asked only while the program is idle.
long FreeUserObjects() {
    std::vector<HMENU> menus;
    while (HMENU menu = CreateMenu()) {
        menus.push_back(menu);
    }
    for (HMENU menu : menus) {
        DestroyMenu(menu);
    }
    return static_cast<long>(menus.size());
}

// The user and GDI objects the program holds, as the system counts them; under Wine, which does
// not, the user objects it holds beyond those it held when freeAtStart was measured, and no GDI
// count.
struct HeldObjects {
    long user = 0;
    std::optional<long> gdi;
};

HeldObjects ObjectsHeldBy(DWORD processId, long freeAtStart) {
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
    const DWORD user = GetGuiResources(process, GR_USEROBJECTS);
    const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
    CloseHandle(process);
    if (user != 0) {
        return {static_cast<long>(user), static_cast<long>(gdi)};
    }
    return {freeAtStart - FreeUserObjects(), std::nullopt};
}

// Run i names executable i, the build's i-th name of one fixture; it starts on slot i mod 27 of
// window i / 378, and the fourteen runs of a slot take fourteen lines.
void StoreRunsOfEveryExecutable(const std::string& store) {
    StoreBuilder builder(store);
    builder.AddUser("OTHER\\someone");
    const std::string count = std::to_string(Executables - 1);
    builder.Execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                    count + ") INSERT INTO Paths(ID, Directory) SELECT i + 1, '" +
                    FixturePath("many\\") + "' || i || '.exe' FROM n;");
    const std::string start = "(JULIANDAY('2013-04-29 10:00:00') + ((i / " +
                              std::to_string(RunsPerWindow) + ") * 1260 + (i % " +
                              std::to_string(SlotsPerLine) + ") * " + std::to_string(SlotSeconds) +
                              ") / 86400.0)";
    builder.Execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                    count +
                    ") INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID) "
                    "SELECT i + 1, " +
                    start + ", " + start + " + " + std::to_string(RunSeconds) +
                    " / 86400.0, 77, i + 1, 1 FROM n;");
}

// The bars of the window shown whose icon's middle is not the icon's red.
int BarsWithoutTheirIcon(HWND timeline, int runs) {
    RECT client = {};
    GetClientRect(timeline, &client);
    const std::vector<COLORREF> pixels = ScreenPixels(timeline, client);
    if (pixels.empty()) {
        return runs;
    }
    int missing = 0;
    for (int run = 0; run < runs; ++run) {
        const int line = run / SlotsPerLine + 1;
        const int left = (run % SlotsPerLine) * SlotSeconds;
        const int x = left + 4 + 16;
        const int y = 41 * line - 40 + 4 + 16;
        missing += pixels[static_cast<std::size_t>(y * client.right + x)] != IconRed;
    }
    return missing;
}

// Paging through windows that together name twelve thousand executables, more icons than a
// session may hold: the program never holds more user or GDI objects than its bound (looked at
// half way and at the end), and every bar of every window shows its icon.
TEST(BigStores, PagingThroughTwelveThousandExecutablesHoldsBoundedIconsAndShowsEveryOne) {
    ScratchFolder folder;
    StoreRunsOfEveryExecutable((folder.Path() / "vx.db").string());
    VexlogSession vexlog(folder.Path());
    ASSERT_NE(vexlog.Frame(), nullptr);
    ASSERT_TRUE(vexlog.PlaceFrame(FrameOf21Minutes));
    ASSERT_TRUE(vexlog.BringToFront());
    HWND timeline = vexlog.Child(0, "VXScroll");
    const long freeAtStart = FreeUserObjects();

    const int windows = (Executables + RunsPerWindow - 1) / RunsPerWindow;
    vexlog.TypeIntoDateBox("2013-04-29 10:00");
    vexlog.PostCommand(ID_QUERY);
    for (int window = 0; window < windows; ++window) {
        SCOPED_TRACE(window);
        ASSERT_TRUE(
            WaitFor([&] { return vexlog.StatusText().rfind("Queried at ", 0) == 0; }, 60000));
        const int runs = std::min(RunsPerWindow, Executables - window * RunsPerWindow);
        int missing = runs;
        EXPECT_TRUE(WaitFor([&] {
            missing = BarsWithoutTheirIcon(timeline, runs);
            return missing == 0;
        })) << missing
            << " of " << runs << " bars show no icon";
        if (window % 16 == 15 || window == windows - 1) {
            ASSERT_TRUE(vexlog.WaitForInterfaceThread());
            const HeldObjects held = ObjectsHeldBy(vexlog.ProcessId(), freeAtStart);
            EXPECT_LE(held.user, static_cast<long>(UserObjectBound));
            if (held.gdi) {
                EXPECT_LE(*held.gdi, static_cast<long>(GdiObjectBound));
            }
        }
        vexlog.ClearStatus();
        vexlog.PostCommand(ID_RIGHT);
    }
    vexlog.Post(WM_CLOSE);
    EXPECT_EQ(vexlog.WaitForExit(), 1u);
    EXPECT_FALSE(fs::exists(folder.Path() / "VXTrace.txt"));
}

}  // namespace
