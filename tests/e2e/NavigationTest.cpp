// Moving through time in the real Vexlog.exe, as a person does: a year typed and queried, drilled
// down to an hour, a date and time loaded, paged with the buttons and the arrow keys, a bar
// right-clicked and acted on, and the boxes that say there is nothing to show or run.
#include "VexlogSession.h"
#include "VXQuery/res/resource.h"
#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

const COLORREF BarColour = RGB(2, 96, 202);
const COLORREF SelectedBarColour = RGB(2, 96, 96);

// The frame stands at the top left, 1200 pixels wide: a window lasts 20 minutes.
const RECT FramePlace = {0, 0, 1200, 800};

// Positions in the timeline's context menu, separators not counted.
const int OpenContainingFolderItem = 1;
const int RunSelectedItem = 2;
const int ViewProcessItem = 3;
const int GoToEndItem = 4;
const int GoToStartItem = 5;

// How long to watch for a box or a change that must not come.
const DWORD NothingWait = 300;

int Height(HWND window) {
    RECT place = {};
    GetWindowRect(window, &place);
    return place.bottom - place.top;
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A point on a bar at second x of the window, on the bar's top row of line (1 for the first):
// clear of the icon, the label and the start and end marks.
POINT OnLine(int line, int x) {
    return {x, 41 * line - 40};
}

// A point inside the bar at second x of line, for a right click.
POINT InsideLine(int line, int x) {
    return {x, 41 * line - 20};
}

class NavigationTest : public testing::Test {
  protected:
    // Runs on 29 April 2013 around 10:00 and 13:30, and on 2 May; one still runs since June. The
    // run at 10:03 names an executable that is gone.
    void SetUp() override {
        {
            StoreBuilder store(StorePath().string());
            store.AddPath("C:\\windows\\system32\\notepad.exe");
            store.AddPath("C:\\Program Files\\Gone\\gone.exe");
            store.AddRun({1, "2013-04-29 09:45:00", "2013-04-29 09:50:00", 1});
            store.AddRun({2, "2013-04-29 10:01:00", "2013-04-29 10:05:00", 1});
            store.AddRun({3, "2013-04-29 10:03:00", "2013-04-29 10:09:00", 2});
            store.AddRun({4, "2013-04-29 10:25:00", "2013-04-29 10:30:00", 1});
            store.AddRun({5, "2013-04-29 13:30:00", "2013-04-29 13:40:00", 1});
            store.AddRun({6, "2013-05-02 07:45:00", "2013-05-02 07:50:00", 1});
            store.AddRun({7, "2013-05-02 08:00:00", "2013-05-02 08:10:00", 1});
            store.AddRun({8, "2013-06-10 12:00:00", nullptr, 1});
        }
        vexlog.emplace(folder.Path());
        ASSERT_NE(vexlog->Frame(), nullptr);
        ASSERT_TRUE(vexlog->PlaceFrame(FramePlace));
        timeline = vexlog->Child(0, "VXScroll");
        details = vexlog->Child(0, "VXTimeInfo");
        ASSERT_NE(timeline, nullptr);
        ASSERT_NE(details, nullptr);
        storeAtStart = FileBytes(StorePath());
    }

    // Every use here is normal use: it ends with exit code 1, writes no trace record and leaves
    // the store as start-up left it (with the user list, which the first look-up creates).
    void TearDown() override {
        if (!vexlog || !vexlog->Frame()) {
            return;
        }
        if (!vexlog->WaitForExit(0)) {
            vexlog->Post(WM_CLOSE);
            EXPECT_EQ(vexlog->WaitForExit(), 1u);
        }
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "VXTrace.txt"))
            << FileBytes(folder.Path() / "VXTrace.txt");
        EXPECT_TRUE(FileBytes(StorePath()) == storeAtStart) << "vx.db changed";
    }

    std::filesystem::path StorePath() const { return folder.Path() / "vx.db"; }

    // Types text into the date box and presses Query.
    void Query(const std::string& text) const {
        vexlog->TypeIntoDateBox(text);
        vexlog->PostCommand(ID_QUERY);
    }

    // Waits for the load that command starts to end with "Queried at ".
    bool Load(WORD command) const {
        vexlog->ClearStatus();
        vexlog->PostCommand(command);
        return WaitFor([&] { return vexlog->StatusText().rfind("Queried at ", 0) == 0; });
    }

    // Types a date and time, presses Query and waits for its load.
    bool LoadTyped(const std::string& text) const {
        vexlog->TypeIntoDateBox(text);
        return Load(ID_QUERY);
    }

    bool WaitForDateBox(const std::string& text) const {
        return WaitFor([&] { return vexlog->DateBoxText() == text; });
    }

    bool WaitForList(const Strings& items) const {
        return WaitFor([&] { return vexlog->DateBoxList() == items; });
    }

    // Right-clicks the timeline at client and waits for the context menu.
    HWND OpenContextMenu(POINT client) const {
        PostRightClick(timeline, client);
        return vexlog->WaitForTopLevel("#32768");
    }

    // Right-clicks the timeline at client and chooses the menu item at position.
    void ChooseForRunAt(POINT client, int position) const {
        HWND menu = OpenContextMenu(client);
        ASSERT_NE(menu, nullptr);
        ChooseMenuItem(menu, position);
        ASSERT_TRUE(WaitUntilGone(menu));
    }

    // The message box the program shows, after checking that the frame owns it.
    HWND WaitForBox() const {
        HWND box = vexlog->WaitForDialog();
        if (box != nullptr) {
            EXPECT_EQ(GetWindow(box, GW_OWNER), vexlog->Frame());
        }
        return box;
    }

    // Checks that a box with that caption and text is up, then closes it with OK.
    void ExpectBoxClosedWithOk(const std::string& caption, const std::string& text) const {
        HWND box = WaitForBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(WindowText(box), caption);
        const Strings texts = StaticTexts(box);
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end());
        PressButton(box, IDOK);
        ASSERT_TRUE(WaitUntilGone(box));
    }

    // Left, Right and both arrow keys, posted, after which nothing may have changed.
    void PageEveryWay() const {
        vexlog->PostCommand(ID_LEFT);
        vexlog->PostCommand(ID_RIGHT);
        PostKey(vexlog->Frame(), VK_LEFT);
        PostKey(vexlog->Frame(), VK_RIGHT);
        ASSERT_TRUE(vexlog->WaitForInterfaceThread());
    }

    ScratchFolder folder;
    std::optional<VexlogSession> vexlog;
    HWND timeline = nullptr;
    HWND details = nullptr;
    std::string storeAtStart;
};

TEST_F(NavigationTest, YearMonthAndDayListThePeriodsThatHoldEndedRuns) {
    Query("2013");
    ASSERT_TRUE(WaitForList({"2013-04", "2013-05"}));
    EXPECT_EQ(vexlog->DateBoxText(), "");

    // Picked from the list: the selection puts the item's text into the box.
    SendMessageA(vexlog->DateBox(), CB_SETCURSEL, 0, 0);
    ASSERT_EQ(vexlog->DateBoxText(), "2013-04");
    vexlog->PostCommand(ID_QUERY);
    ASSERT_TRUE(WaitForList({"2013-04-29"}));
    EXPECT_EQ(vexlog->DateBoxText(), "");

    Query("2013-04-29");
    ASSERT_TRUE(WaitForList({"2013-04-29 09:00", "2013-04-29 10:00", "2013-04-29 13:00"}));
    EXPECT_EQ(vexlog->DateBoxText(), "");

    // June holds only a run that has not ended.
    Query("2013-06");
    EXPECT_TRUE(WaitForList({}));
    EXPECT_EQ(vexlog->StatusText(), "");
}

TEST_F(NavigationTest, EachUnreadableInputNamesTheFormItExpects) {
    Query("2013");
    ASSERT_TRUE(WaitForList({"2013-04", "2013-05"}));
    const struct {
        const char* text;
        const char* status;
        bool keepsList;
    } inputs[] = {
        {"13-4", "Input expected YYYY", true},
        {"abcd", "Input expected YYYY", true},
        {"0999", "Input expected YYYY", true},
        {"2013-02-30", "Input expected YYYY-MM-DD", true},
        {"2013-04-29 1x:00", "Input not in YYYY-MM-DD HH:MM:SS format.", true},
        {"2013-13", "Input expected YYYY-MM", false},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.text);
        vexlog->ClearStatus();
        Query(input.text);
        EXPECT_TRUE(vexlog->WaitForStatus(input.status)) << vexlog->StatusText();
        const Strings list = input.keepsList ? Strings{"2013-04", "2013-05"} : Strings{};
        EXPECT_EQ(vexlog->DateBoxList(), list);
        EXPECT_EQ(vexlog->DateBoxText(), input.keepsList ? input.text : "");
    }
    EXPECT_EQ(Height(timeline), 2 * GetSystemMetrics(SM_CYEDGE));
}

TEST_F(NavigationTest, SecondsOrAnEmptyBoxDoNothing) {
    Query("2013");
    ASSERT_TRUE(WaitForList({"2013-04", "2013-05"}));
    for (const char* text : {"2013-04-29 10:00:00", ""}) {
        SCOPED_TRACE(text);
        Query(text);
        ASSERT_TRUE(vexlog->WaitForInterfaceThread());
        EXPECT_EQ(vexlog->StatusText(), "");
        EXPECT_EQ(vexlog->DateBoxText(), text);
        EXPECT_EQ(vexlog->DateBoxList(), (Strings{"2013-04", "2013-05"}));
    }
    EXPECT_EQ(Height(timeline), 2 * GetSystemMetrics(SM_CYEDGE));
    EXPECT_EQ(vexlog->WaitForDialog(NothingWait), nullptr);
}

TEST_F(NavigationTest, TypedDateAndTimeLoadsItsWindowAndPlacesTheSplitter) {
    EXPECT_EQ(Height(timeline), 2 * GetSystemMetrics(SM_CYEDGE));
    EXPECT_GT(Height(details), 100);
    ASSERT_TRUE(LoadTyped("2013-04-29 10:00"));

    // Three quarters of the screen y of the frame's lower edge.
    EXPECT_EQ(Height(timeline), FramePlace.bottom * 3 / 4);
    EXPECT_EQ(vexlog->DateBoxText(), "2013-04-29 10:00");
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    const struct {
        POINT point;
        COLORREF colour;
    } pixels[] = {
        {OnLine(1, 100), BarColour},   // 10:01 to 10:05, seconds 60 to 300
        {OnLine(1, 320), background},  // after it
        {OnLine(2, 100), background},  // before 10:03 on the second line
        {OnLine(2, 500), BarColour},   // 10:03 to 10:09, seconds 180 to 540
        {OnLine(3, 100), background},
    };
    for (const auto& p : pixels) {
        EXPECT_TRUE(WaitForPixel(timeline, p.point, p.colour))
            << p.point.x << "," << p.point.y << ": " << std::hex << ScreenPixel(timeline, p.point);
    }
}

TEST_F(NavigationTest, LeftAndRightPageByOneWindowAndTheDateBoxShowsTheNewStart) {
    ASSERT_TRUE(LoadTyped("2013-04-29 10:00"));
    const struct {
        WORD command;
        const char* start;
        POINT onBar;
    } steps[] = {
        {ID_LEFT, "2013-04-29 09:40", OnLine(1, 400)},   // 09:45 to 09:50
        {ID_RIGHT, "2013-04-29 10:00", OnLine(1, 100)},  // 10:01 to 10:05
        {ID_RIGHT, "2013-04-29 10:20", OnLine(1, 400)},  // 10:25 to 10:30
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.start);
        ASSERT_TRUE(Load(step.command));
        EXPECT_TRUE(WaitForDateBox(step.start)) << vexlog->DateBoxText();
        EXPECT_TRUE(WaitForPixel(timeline, step.onBar, BarColour));
    }
}

// Zoomed out by the keys and the wheel, every move takes the level's length and the bars shrink by
// it; back at one second per pixel everything is as before.
TEST_F(NavigationTest, ZoomLevelsPageJumpAndSelectWithTheirOwnLength) {
    ASSERT_TRUE(LoadTyped("2013-04-29 10:00"));
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(1, 200), BarColour));  // 10:01 to 10:05
    ASSERT_TRUE(vexlog->BringToFront());
    vexlog->ClearStatus();
    PressKeys({VK_CONTROL, VK_OEM_MINUS});
    EXPECT_TRUE(WaitFor([&] {
        return vexlog->StatusText().find(" (2 s per pixel)") != std::string::npos;
    })) << vexlog->StatusText();
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(1, 90), BarColour));   // 10:01 to 10:05 at 30..150
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(1, 800), BarColour));  // 10:25 to 10:30 at 750..900
    EXPECT_NE(ScreenPixel(timeline, OnLine(1, 200)), BarColour);

    ClickAt(timeline, {600, 300});
    vexlog->ClearStatus();
    CtrlWheel(timeline, {600, 300}, -1);
    EXPECT_TRUE(WaitFor([&] {
        return vexlog->StatusText().find(" (5 s per pixel)") != std::string::npos;
    })) << vexlog->StatusText();
    vexlog->ClearStatus();
    CtrlWheel(timeline, {600, 300}, -1);
    EXPECT_TRUE(WaitFor([&] {
        return vexlog->StatusText().find(" (10 s per pixel)") != std::string::npos;
    })) << vexlog->StatusText();
    EXPECT_EQ(vexlog->DateBoxText(), "2013-04-29 10:00");

    // A page is 200 minutes now: 13:20 to 16:40 holds the run from 13:30 to 13:40 at 60..120.
    ASSERT_TRUE(Load(ID_RIGHT));
    EXPECT_TRUE(WaitForDateBox("2013-04-29 13:20")) << vexlog->DateBoxText();
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(1, 90), BarColour));
    vexlog->ClearStatus();
    ChooseForRunAt(InsideLine(1, 90), GoToStartItem);
    EXPECT_TRUE(WaitForDateBox("2013-04-29 13:30")) << vexlog->DateBoxText();
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(1, 30), SelectedBarColour));
    EXPECT_NE(ScreenPixel(timeline, OnLine(1, 90)), SelectedBarColour);

    // The typed jump too: 10:00 to 13:20, the run from 10:25 at 150..180 on line 1.
    ASSERT_TRUE(LoadTyped("2013-04-29 10:00"));
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(1, 165), BarColour));
    EXPECT_NE(vexlog->StatusText().find(" (10 s per pixel)"), std::string::npos);

    ASSERT_TRUE(vexlog->BringToFront());
    vexlog->ClearStatus();
    PressKeys({VK_CONTROL, '0'});
    EXPECT_TRUE(WaitFor([&] { return vexlog->StatusText().rfind("Queried at ", 0) == 0; }));
    EXPECT_EQ(vexlog->StatusText().find("per pixel"), std::string::npos) << vexlog->StatusText();
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(1, 200), BarColour));
    EXPECT_EQ(vexlog->DateBoxText(), "2013-04-29 10:00");
}

// The way a person gets there: an hour picked from the list with the mouse, Query, then the keys.
// Picking hands the focus from the date box to the splitter, which passes the keys on to the
// frame; keys posted to the frame page the same way.
TEST_F(NavigationTest, ArrowKeysPageLikeTheButtonsOnceAnHourIsPicked) {
    Query("2013-04-29");
    ASSERT_TRUE(WaitForList({"2013-04-29 09:00", "2013-04-29 10:00", "2013-04-29 13:00"}));
    ASSERT_TRUE(vexlog->BringToFront());
    ASSERT_TRUE(vexlog->PickFromDateBox(1));
    ASSERT_TRUE(WaitFor([&] { return ClassName(vexlog->FocusedWindow()) == "WTL_SplitterWindow"; }))
        << ClassName(vexlog->FocusedWindow());
    ASSERT_TRUE(Load(ID_QUERY));
    EXPECT_EQ(vexlog->DateBoxText(), "2013-04-29 10:00");

    vexlog->ClearStatus();
    PressKeys({VK_RIGHT});
    EXPECT_TRUE(WaitForDateBox("2013-04-29 10:20")) << vexlog->DateBoxText();
    PressKeys({VK_LEFT});
    EXPECT_TRUE(WaitForDateBox("2013-04-29 10:00")) << vexlog->DateBoxText();
    PostKey(vexlog->Frame(), VK_LEFT);
    EXPECT_TRUE(WaitForDateBox("2013-04-29 09:40")) << vexlog->DateBoxText();
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(1, 400), BarColour));

    // Other keys do not page.
    PressKeys({VK_UP});
    PostKey(vexlog->Frame(), VK_DOWN);
    ASSERT_TRUE(vexlog->WaitForInterfaceThread());
    EXPECT_EQ(vexlog->DateBoxText(), "2013-04-29 09:40");
}

TEST_F(NavigationTest, PagingBeforeAnyLoadDoesNothing) {
    PageEveryWay();
    EXPECT_EQ(vexlog->WaitForDialog(NothingWait), nullptr);
    EXPECT_EQ(vexlog->StatusText(), "");
    EXPECT_EQ(vexlog->DateBoxText(), "");
    EXPECT_EQ(Height(timeline), 2 * GetSystemMetrics(SM_CYEDGE));
}

TEST_F(NavigationTest, ViewProcessDescribesTheRightClickedRunUnderTheMinuteRuler) {
    ASSERT_TRUE(LoadTyped("2013-04-29 10:00"));
    // The first label, 10:01, stands at x = 45; the details begin at (50, 30).
    const RECT firstLabel = {45, 10, 75, 24};
    const RECT detailsText = {50, 30, 400, 44};
    ASSERT_TRUE(WaitFor([&] { return DarkPixels(details, firstLabel) > 0; }));
    EXPECT_EQ(DarkPixels(details, detailsText), 0);

    HWND menu = OpenContextMenu(InsideLine(1, 100));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(1, 100), SelectedBarColour));
    ChooseMenuItem(menu, ViewProcessItem);
    ASSERT_TRUE(WaitUntilGone(menu));

    EXPECT_TRUE(WaitFor([&] { return DarkPixels(details, detailsText) > 20; }));
    EXPECT_GT(DarkPixels(details, firstLabel), 0);
}

TEST_F(NavigationTest, GoToStartLoadsTheWindowThatBeginsWithTheRun) {
    ASSERT_TRUE(LoadTyped("2013-04-29 10:00"));
    vexlog->ClearStatus();
    ChooseForRunAt(InsideLine(2, 300), GoToStartItem);  // the run from 10:03:00
    ASSERT_TRUE(WaitFor([&] { return vexlog->StatusText().rfind("Queried at ", 0) == 0; }));
    EXPECT_TRUE(WaitForDateBox("2013-04-29 10:03")) << vexlog->DateBoxText();
    // Still selected, now from the window's first second; the run from 10:01 keeps line 1.
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(2, 10), SelectedBarColour));
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(1, 10), BarColour));
}

TEST_F(NavigationTest, GoToEndPastTheLastRunSaysSoAndPutsThePreviousWindowBack) {
    ASSERT_TRUE(LoadTyped("2013-05-02 08:00"));
    ChooseForRunAt(InsideLine(1, 300), GoToEndItem);  // the last run, to 08:10
    ExpectBoxClosedWithOk("No processes", "There are no processes to be shown in the next period");

    EXPECT_TRUE(WaitForPixel(timeline, OnLine(1, 300), SelectedBarColour));
    EXPECT_EQ(vexlog->DateBoxText(), "2013-05-02 08:00");
    ASSERT_TRUE(Load(ID_LEFT));
    EXPECT_TRUE(WaitForDateBox("2013-05-02 07:40")) << vexlog->DateBoxText();
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(1, 400), BarColour));  // 07:45 to 07:50
}

TEST_F(NavigationTest, TypedJumpToAnEmptyTimeShowsNoResultsAndLeavesPagingDead) {
    ASSERT_TRUE(LoadTyped("2013-04-29 10:00"));
    Query("2013-04-29 11:00");
    ASSERT_TRUE(vexlog->WaitForStatus("No results.")) << vexlog->StatusText();
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(1, 100), background));
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(2, 500), background));

    PageEveryWay();
    EXPECT_EQ(vexlog->WaitForDialog(NothingWait), nullptr);
    EXPECT_EQ(vexlog->StatusText(), "No results.");
    EXPECT_EQ(vexlog->DateBoxText(), "2013-04-29 11:00");

    ASSERT_TRUE(LoadTyped("2013-04-29 13:25"));
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(1, 400), BarColour));  // 13:30 to 13:40
}

TEST_F(NavigationTest, RunSelectedAndOpenContainingFolderOnAGoneExecutableStartNothing) {
    ASSERT_TRUE(LoadTyped("2013-04-29 10:00"));
    for (const int item : {RunSelectedItem, OpenContainingFolderItem}) {
        SCOPED_TRACE(item);
        ChooseForRunAt(InsideLine(2, 300), item);  // the run of gone.exe
        ExpectBoxClosedWithOk("Executable no longer exists", "The executable no longer exists");
        EXPECT_EQ(vexlog->ChildProcesses(), std::vector<DWORD>{});
    }
}

// The same watch sees a process that the program does start.
TEST_F(NavigationTest, RunSelectedStartsTheExecutableThatExists) {
    ASSERT_TRUE(LoadTyped("2013-04-29 10:00"));
    ChooseForRunAt(InsideLine(1, 100), RunSelectedItem);  // the run of notepad.exe
    std::vector<DWORD> started;
    EXPECT_TRUE(WaitFor([&] {
        started = vexlog->ChildProcesses();
        return !started.empty();
    }));
    EXPECT_EQ(vexlog->WaitForDialog(NothingWait), nullptr);
    for (const DWORD id : started) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
        TerminateProcess(process, 0);
        WaitForSingleObject(process, ShortWait);
        CloseHandle(process);
    }
}

TEST_F(NavigationTest, ClosingWhileTheNoProcessesBoxIsUpExitsWithOne) {
    ASSERT_TRUE(LoadTyped("2013-05-02 08:00"));
    ChooseForRunAt(InsideLine(1, 300), GoToEndItem);
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);

    vexlog->Post(WM_CLOSE);
    EXPECT_EQ(vexlog->WaitForExit(), 1u);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_FALSE(IsWindow(vexlog->Frame()));
}

// A window of hundreds of runs keeps the worker busy for a second or two after "Working...".
TEST_F(NavigationTest, ClosingWhileAWorkerLoadsExitsWithOne) {
    {
        StoreBuilder store(StorePath().string());
        store.Execute("BEGIN;");
        for (int id = 100; id < 600; ++id) {
            store.AddRun({id, "2014-01-01 00:00:00", "2014-01-01 00:10:00", 1});
        }
        store.Execute("COMMIT;");
    }
    storeAtStart = FileBytes(StorePath());
    Query("2014-01-01 00:00");
    ASSERT_TRUE(vexlog->WaitForStatus("Working...")) << vexlog->StatusText();
    vexlog->Post(WM_CLOSE);
    EXPECT_EQ(vexlog->WaitForExit(), 1u);
    EXPECT_FALSE(IsWindow(vexlog->Frame()));
}

}  // namespace
