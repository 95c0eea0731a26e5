// How busy each period of a drill-down list was, in the real Vexlog.exe: the bars behind the
// dropped list's items read back from the screen, and the figures of the item under the mouse in
// the status bar.
#include "VexlogSession.h"
#include "VXQuery/res/resource.h"
#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

const COLORREF BusyShade = RGB(192, 215, 242);
const COLORREF SelectedBarColour = RGB(2, 96, 96);

// How many pixels from the left edge of the row show colour without a break.
int RunOf(const std::vector<COLORREF>& row, COLORREF colour) {
    int length = 0;
    while (length < static_cast<int>(row.size()) &&
           row[static_cast<std::size_t>(length)] == colour) {
        ++length;
    }
    return length;
}

// The height of the lines of a list the system draws itself, with the GUI font.
int SystemLineHeightWithGuiFont() {
    HWND box = CreateWindowExA(0, "COMBOBOX", nullptr, WS_POPUP | CBS_DROPDOWN, 0, 0, 200, 200,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    const auto height = static_cast<int>(SendMessageA(box, CB_GETITEMHEIGHT, 0, 0));
    DestroyWindow(box);
    return height;
}

class BusyListTest : public testing::Test {
  protected:
    // April 2013 holds four hours of runs in three runs, May one hour in two (one run crosses
    // into it, one lasts no time at all); June only a run that has not ended.
    void SetUp() override {
        {
            StoreBuilder store((folder.Path() / "vx.db").string());
            store.AddPath("C:\\windows\\system32\\notepad.exe");
            store.AddRun({1, "2013-04-29 09:00:00", "2013-04-29 11:00:00", 1});
            store.AddRun({2, "2013-04-29 10:00:00", "2013-04-29 11:00:00", 1});
            store.AddRun({3, "2013-04-30 23:00:00", "2013-05-01 01:00:00", 1});
            store.AddRun({4, "2013-05-02 08:00:00", "2013-05-02 08:00:00", 1});
            store.AddRun({5, "2013-06-10 12:00:00", nullptr, 1});
        }
        vexlog.emplace(folder.Path());
        ASSERT_NE(vexlog->Frame(), nullptr);
        ASSERT_TRUE(vexlog->PlaceFrame({0, 0, 1200, 800}));
        statusBar = vexlog->Child(ATL_IDW_STATUS_BAR, STATUSCLASSNAMEA);
    }

    void TearDown() override {
        if (vexlog && vexlog->Frame() && !vexlog->WaitForExit(0)) {
            vexlog->Post(WM_CLOSE);
            EXPECT_EQ(vexlog->WaitForExit(), 1u);
        }
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "VXTrace.txt"));
    }

    // The top row of item index of the dropped list, clear of its text.
    std::vector<COLORREF> TopRowOf(HWND list, int index) const {
        RECT client = {};
        GetClientRect(list, &client);
        const auto lineHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        return ScreenPixels(list, {0, index * lineHeight, client.right, index * lineHeight + 1});
    }

    ScratchFolder folder;
    std::optional<VexlogSession> vexlog;
    HWND statusBar = nullptr;
};

TEST_F(BusyListTest, BarsBehindTheItemsShowTheirRunTimeAndTheMouseShowsTheFigures) {
    vexlog->TypeIntoDateBox("2013");
    vexlog->PostCommand(ID_QUERY);
    ASSERT_TRUE(WaitFor([&] { return vexlog->DateBoxList() == Strings{"2013-04", "2013-05"}; }));
    SendMessageA(statusBar, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Before the list"));
    ASSERT_TRUE(vexlog->BringToFront());

    HWND box = vexlog->DateBox();
    RECT boxRect = {};
    GetClientRect(box, &boxRect);
    ClickAt(box, {boxRect.right - 5, boxRect.bottom / 2});
    HWND list = vexlog->WaitForTopLevel("ComboLBox");
    ASSERT_NE(list, nullptr);
    RECT client = {};
    GetClientRect(list, &client);
    const int width = client.right;
    const auto lineHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));

    // Drawn by the program, the lines keep the height the system gives its own.
    EXPECT_EQ(lineHeight, SystemLineHeightWithGuiFont());

    // April, the busiest, fills its item; May ran a quarter of its time.
    std::vector<COLORREF> april;
    std::vector<COLORREF> may;
    EXPECT_TRUE(WaitFor([&] {
        april = TopRowOf(list, 0);
        may = TopRowOf(list, 1);
        return RunOf(april, BusyShade) == width;
    })) << "April's bar is "
        << RunOf(april, BusyShade) << " of " << width;
    EXPECT_EQ(RunOf(may, BusyShade), (width + 2) / 4);
    ASSERT_FALSE(may.empty());
    EXPECT_EQ(may.back(), static_cast<COLORREF>(GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(vexlog->DateBoxList(), (Strings{"2013-04", "2013-05"}));
    EXPECT_EQ(vexlog->StatusText(), "Before the list");

    MoveMouseTo(list, {width / 2, lineHeight + lineHeight / 2});
    EXPECT_TRUE(vexlog->WaitForStatus("2 runs, 01:00:00")) << vexlog->StatusText();
    EXPECT_TRUE(
        WaitFor([&] { return RunOf(TopRowOf(list, 1), SelectedBarColour) == (width + 2) / 4; }));
    MoveMouseTo(list, {width / 2, lineHeight / 2});
    EXPECT_TRUE(vexlog->WaitForStatus("3 runs, 04:00:00")) << vexlog->StatusText();
    EXPECT_TRUE(WaitFor([&] { return RunOf(TopRowOf(list, 1), BusyShade) == (width + 2) / 4; }));

    PressKeys({VK_ESCAPE});
    EXPECT_TRUE(WaitUntilGone(list) || !IsWindowVisible(list));
    EXPECT_TRUE(vexlog->WaitForStatus("Before the list")) << vexlog->StatusText();
    EXPECT_EQ(vexlog->DateBoxText(), "");
}

// A list may drop with its first item focused and none selected, or with the item of the box's
// text selected; either way the item the mouse moves onto first shows its figures.
TEST_F(BusyListTest, TheFirstItemTheMouseMovesOntoShowsItsFiguresHoweverTheListDropped) {
    vexlog->TypeIntoDateBox("2013");
    vexlog->PostCommand(ID_QUERY);
    ASSERT_TRUE(WaitFor([&] { return vexlog->DateBoxList() == Strings{"2013-04", "2013-05"}; }));
    ASSERT_TRUE(vexlog->BringToFront());
    HWND box = vexlog->DateBox();
    RECT boxRect = {};
    GetClientRect(box, &boxRect);
    const POINT arrow = {boxRect.right - 5, boxRect.bottom / 2};
    const POINT field = {10, boxRect.bottom / 2};
    const struct {
        const char* how;
        const char* text;
        void (*drop)(HWND box, POINT arrow, POINT field);
    } drops[] = {
        {"a click on the arrow", "", [](HWND b, POINT a, POINT) { ClickAt(b, a); }},
        {"F4", "",
         [](HWND b, POINT, POINT f) {
             ClickAt(b, f);
             PressKeys({VK_F4});
         }},
        {"Alt+Down", "",
         [](HWND b, POINT, POINT f) {
             ClickAt(b, f);
             PressKeys({VK_MENU, VK_DOWN});
         }},
        {"a click with the second item's text in the box", "2013-05",
         [](HWND b, POINT a, POINT) { ClickAt(b, a); }},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.how);
        vexlog->TypeIntoDateBox(drop.text);
        SendMessageA(statusBar, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Before the list"));
        drop.drop(box, arrow, field);
        HWND list = vexlog->WaitForTopLevel("ComboLBox");
        ASSERT_NE(list, nullptr);
        RECT client = {};
        GetClientRect(list, &client);
        const auto lineHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
        MoveMouseTo(list, {client.right / 2, lineHeight / 2});
        EXPECT_TRUE(vexlog->WaitForStatus("3 runs, 04:00:00")) << vexlog->StatusText();
        PressKeys({VK_ESCAPE});
        EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(list); }));
    }
}

}  // namespace
