// View > List as a person uses it: Ctrl+L shows the window's runs beside the timeline, a header
// click sorts them, a row selects its bar, Enter describes its run, Ctrl+C copies the rows, a
// right-clicked bar selects its row, Ctrl+L hides the list and gives the timeline back its place,
// and the list shown again keeps its place and sort, follows the next load and selects the row of
// a run found.
#include "VexlogSession.h"
#include "VXQuery/res/resource.h"
#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

const RECT FramePlace = {0, 0, 1200, 800};
const COLORREF BarColour = RGB(2, 96, 202);
const COLORREF SelectedBarColour = RGB(2, 96, 96);
// The list's control ID inside its pane.
const int ListId = 1;

// A point on the top row of the bar at second x of the window on line (from 1).
POINT OnLine(int line, int x) {
    return {x, 41 * line - 40};
}

RECT WindowPlace(HWND window) {
    RECT place = {};
    GetWindowRect(window, &place);
    return place;
}

bool SamePlace(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

POINT Centre(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

std::string ClipboardText() {
    std::string text;
    if (!OpenClipboard(nullptr)) {
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* bytes = static_cast<const char*>(GlobalLock(data))) {
            text = bytes;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

class ListTest : public testing::Test {
  protected:
    // Three overlapping runs of the window from 12:00, on lines 1 to 3, the second of them by a
    // listed user; two in the next window.
    void SetUp() override {
        {
            StoreBuilder store((folder.Path() / "vx.db").string());
            store.AddUser("HOST\\alice");
            store.AddPath("C:\\Tools\\edit.exe");
            store.AddPath("C:\\Tools\\calc.exe");
            store.AddRun({1, "2013-04-29 12:01:00", "2013-04-29 12:05:00", 1, 9});
            store.AddRun({2, "2013-04-29 12:02:00", "2013-04-29 12:10:00", 2, 1});
            store.AddRun({3, "2013-04-29 12:03:00", "2013-04-29 12:04:00", 1, 9});
            store.AddRun({4, "2013-04-29 12:21:00", "2013-04-29 12:22:00", 1, 9});
            store.AddRun({5, "2013-04-29 12:25:00", "2013-04-29 12:35:00", 1, 9});
        }
        vexlog.emplace(folder.Path());
        ASSERT_NE(vexlog->Frame(), nullptr);
        ASSERT_TRUE(vexlog->PlaceFrame(FramePlace));
        timeline = vexlog->Child(0, "VXScroll");
        details = vexlog->Child(0, "VXTimeInfo");
        list = vexlog->Child(ListId, WC_LISTVIEWA);
        commandBar = vexlog->Child(0, TOOLBARCLASSNAMEA);
        ASSERT_TRUE(timeline && details && list && commandBar);
        header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    }

    void TearDown() override {
        if (vexlog && !vexlog->WaitForExit(0)) {
            vexlog->Post(WM_CLOSE);
            EXPECT_EQ(vexlog->WaitForExit(), 1u);
        }
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "VXTrace.txt"));
    }

    // A rectangle a control writes through a pointer, primed with first (some take a code there).
    RECT RemoteRect(HWND control, UINT message, WPARAM wParam, RECT first = {}) const {
        RemoteBuffer buffer(vexlog->ProcessId(), sizeof(RECT));
        buffer.Put(first);
        SendMessageA(control, message, wParam, buffer.Address());
        return buffer.Get<RECT>();
    }

    std::string Cell(int row, int column) const {
        RemoteBuffer buffer(vexlog->ProcessId(), sizeof(LVITEMA) + 260);
        LVITEMA item = {};
        item.iSubItem = column;
        item.pszText = reinterpret_cast<char*>(buffer.Address(sizeof(LVITEMA)));
        item.cchTextMax = 260;
        buffer.Put(item);
        SendMessageA(list, LVM_GETITEMTEXTA, row, buffer.Address());
        char text[261] = {};
        buffer.Read(text, 260, sizeof(LVITEMA));
        return text;
    }

    Strings Column(int column) const {
        Strings cells;
        const auto rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < rows; ++row) {
            cells.push_back(Cell(row, column));
        }
        return cells;
    }

    Strings Headers() const {
        Strings titles;
        const auto count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
        for (int column = 0; column < count; ++column) {
            RemoteBuffer buffer(vexlog->ProcessId(), sizeof(LVCOLUMNA) + 64);
            LVCOLUMNA title = {};
            title.mask = LVCF_TEXT;
            title.pszText = reinterpret_cast<char*>(buffer.Address(sizeof(LVCOLUMNA)));
            title.cchTextMax = 64;
            buffer.Put(title);
            SendMessageA(list, LVM_GETCOLUMNA, column, buffer.Address());
            char text[65] = {};
            buffer.Read(text, 64, sizeof(LVCOLUMNA));
            titles.push_back(text);
        }
        return titles;
    }

    // The header's sort arrow on column: HDF_SORTUP, HDF_SORTDOWN or 0.
    int SortArrow(int column) const {
        RemoteBuffer buffer(vexlog->ProcessId(), sizeof(HDITEMA));
        HDITEMA item = {};
        item.mask = HDI_FORMAT;
        buffer.Put(item);
        SendMessageA(header, HDM_GETITEMA, column, buffer.Address());
        return buffer.Get<HDITEMA>().fmt & (HDF_SORTUP | HDF_SORTDOWN);
    }

    void ClickHeader(int column) const {
        ClickAt(header, Centre(RemoteRect(header, HDM_GETITEMRECT, column)));
    }

    void ClickRow(int row) const {
        const RECT bounds = RemoteRect(list, LVM_GETITEMRECT, row, RECT{LVIR_LABEL, 0, 0, 0});
        ClickAt(list, POINT{bounds.left + 10, (bounds.top + bounds.bottom) / 2});
    }

    // Whether View shows a check mark beside List: the menu opened by a click on its button, and,
    // once it is drawn, a mark in its check column.
    bool ListIsChecked() const {
        const RECT view = RemoteRect(commandBar, TB_GETITEMRECT, 2);
        ClickAt(commandBar, Centre(view));
        POINT under = {view.left, view.bottom};
        ClientToScreen(commandBar, &under);
        HWND menu = nullptr;
        WaitFor([&] {
            menu = vexlog->WaitForTopLevel("#32768", 0);
            return menu != nullptr && WindowPlace(menu).left == under.x;
        });
        if (menu == nullptr) {
            return false;
        }
        RECT client = {};
        GetClientRect(menu, &client);
        const RECT lastText = {20, client.bottom - 20, 60, client.bottom - 2};
        WaitFor([&] { return DarkPixels(menu, lastText) > 0; });  // the whole menu is drawn
        // List is the only item that may carry a mark; a highlighted row, dark throughout, is none.
        const int width = 14;
        const RECT checkColumn = {2, 2, 2 + width, client.bottom - 2};
        const std::vector<COLORREF> pixels = ScreenPixels(menu, checkColumn);
        PressKeys({VK_ESCAPE});
        PressKeys({VK_ESCAPE});
        WaitUntilGone(menu);
        int markedRows = 0;
        for (std::size_t row = 0; row + width <= pixels.size(); row += width) {
            const auto dark =
                std::count_if(pixels.begin() + static_cast<long>(row),
                              pixels.begin() + static_cast<long>(row + width), IsDark);
            markedRows += dark > 0 && dark < width ? 1 : 0;
        }
        return markedRows >= 3;
    }

    ScratchFolder folder;
    std::optional<VexlogSession> vexlog;
    HWND timeline = nullptr;
    HWND details = nullptr;
    HWND list = nullptr;
    HWND header = nullptr;
    HWND commandBar = nullptr;
};

TEST_F(ListTest, ShowsSortsSelectsDescribesCopiesAndHidesTheWindowsRuns) {
    vexlog->TypeIntoDateBox("2013-04-29 12:00");
    vexlog->ClearStatus();
    vexlog->PostCommand(ID_QUERY);
    ASSERT_TRUE(WaitFor([&] { return vexlog->StatusText().rfind("Queried at ", 0) == 0; }));
    ASSERT_TRUE(WaitForPixel(timeline, OnLine(2, 500), BarColour));
    const RECT timelineAlone = WindowPlace(timeline);
    EXPECT_FALSE(IsWindowVisible(list));
    ASSERT_TRUE(vexlog->BringToFront());
    EXPECT_FALSE(ListIsChecked());

    PressKeys({VK_CONTROL, 'L'});
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(list) != FALSE; }));
    EXPECT_TRUE(ListIsChecked());
    const RECT listPlace = WindowPlace(list);
    EXPECT_LT(WindowPlace(timeline).right, listPlace.left);
    EXPECT_EQ(WindowPlace(timeline).top, listPlace.top);
    EXPECT_EQ(Headers(), (Strings{"Start", "End", "Duration", "File", "Product", "User", "Path"}));
    EXPECT_EQ(Column(0),
              (Strings{"2013-04-29 12:01:00", "2013-04-29 12:02:00", "2013-04-29 12:03:00"}));
    EXPECT_EQ(Column(2), (Strings{"00:04:00", "00:08:00", "00:01:00"}));
    EXPECT_EQ(Column(3), (Strings{"edit.exe", "calc.exe", "edit.exe"}));
    EXPECT_TRUE(WaitFor([&] {
        return Column(5) == Strings{"", "HOST\\alice", ""};
    })) << Column(5)[1];

    ClickHeader(2);
    EXPECT_TRUE(WaitFor([&] { return Column(2) == Strings{"00:01:00", "00:04:00", "00:08:00"}; }));
    EXPECT_EQ(SortArrow(2), HDF_SORTUP);
    Sleep(GetDoubleClickTime() + 100);  // a second click, not a double click
    ClickHeader(2);
    EXPECT_TRUE(WaitFor([&] { return Column(2) == Strings{"00:08:00", "00:04:00", "00:01:00"}; }));
    EXPECT_EQ(SortArrow(2), HDF_SORTDOWN);
    EXPECT_EQ(SortArrow(0), 0);

    ClickRow(0);  // the run from 12:02 to 12:10, alone at second 500
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(2, 500), SelectedBarColour));
    const RECT detailsText = {50, 30, 400, 44};
    EXPECT_EQ(DarkPixels(details, detailsText), 0);
    PressKeys({VK_RETURN});
    EXPECT_TRUE(WaitFor([&] { return DarkPixels(details, detailsText) > 20; }));

    ClickRow(2);
    PressKeys({VK_SHIFT, VK_UP});
    PressKeys({VK_CONTROL, 'C'});
    EXPECT_TRUE(WaitFor([&] {
        return ClipboardText() ==
               "Start\tEnd\tDuration\tFile\tProduct\tUser\tPath\r\n"
               "2013-04-29 12:01:00\t2013-04-29 12:05:00\t00:04:00\tedit.exe\t\t\t"
               "C:\\Tools\\edit.exe\r\n"
               "2013-04-29 12:03:00\t2013-04-29 12:04:00\t00:01:00\tedit.exe\t\t\t"
               "C:\\Tools\\edit.exe\r\n";
    })) << ClipboardText();

    PostRightClick(timeline, POINT{500, 41 + 20});
    HWND menu = vexlog->WaitForTopLevel("#32768");
    ASSERT_NE(menu, nullptr);
    PressKeys({VK_ESCAPE});
    ASSERT_TRUE(WaitUntilGone(menu));
    EXPECT_EQ(SendMessageA(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);

    ASSERT_TRUE(vexlog->BringToFront());
    PressKeys({VK_CONTROL, 'L'});
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(list); }));
    EXPECT_TRUE(WaitFor([&] { return ClassName(vexlog->FocusedWindow()) == "WTL_SplitterWindow"; }))
        << ClassName(vexlog->FocusedWindow());
    EXPECT_FALSE(ListIsChecked());
    EXPECT_TRUE(SamePlace(WindowPlace(timeline), timelineAlone));
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(2, 500), SelectedBarColour));
    EXPECT_TRUE(WaitForPixel(timeline, OnLine(1, 100), BarColour));

    PressKeys({VK_CONTROL, 'L'});
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(list) != FALSE; }));
    EXPECT_TRUE(SamePlace(WindowPlace(list), listPlace));
    EXPECT_EQ(Column(2), (Strings{"00:08:00", "00:04:00", "00:01:00"}));
    vexlog->ClearStatus();
    vexlog->PostCommand(ID_RIGHT);
    ASSERT_TRUE(WaitFor([&] { return vexlog->StatusText().rfind("Queried at ", 0) == 0; }));
    EXPECT_TRUE(WaitFor([&] { return Column(2) == Strings{"00:10:00", "00:01:00"}; }));
    EXPECT_TRUE(SamePlace(WindowPlace(list), listPlace));

    // A run found loads its window with its bar selected, and so its row.
    PressKeys({VK_CONTROL, 'F'});
    HWND dialog = vexlog->WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    SetWindowTextA(GetDlgItem(dialog, IDC_FIND_TEXT), "edit");
    vexlog->ClearStatus();
    PressButton(dialog, IDOK);
    const std::string found = "Found edit.exe at ";
    ASSERT_TRUE(WaitFor([&] { return vexlog->StatusText().rfind(found, 0) == 0; }));
    const std::string start = vexlog->StatusText().substr(found.size());
    EXPECT_TRUE(WaitFor([&] {
        const auto row = static_cast<int>(
            SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
        return row >= 0 && Cell(row, 0) == start;
    })) << start;
}

// A bar longer than the timeline's part beside the list is shown from its start, where its run
// began, and as much of it as fits, whichever line it is on.
TEST_F(ListTest, ARowsBarLongerThanTheTimelineIsShownFromItsStart) {
    {
        StoreBuilder store((folder.Path() / "vx.db").string());
        store.AddRun({6, "2013-04-29 12:05:00", "2013-04-29 12:19:00", 2, 9});
        for (int id = 7; id < 40; ++id) {
            store.AddRun({id, "2013-04-29 12:00:30", "2013-04-29 12:00:40", 1, 9});
        }
    }
    vexlog->TypeIntoDateBox("2013-04-29 12:00");
    vexlog->ClearStatus();
    vexlog->PostCommand(ID_QUERY);
    ASSERT_TRUE(WaitFor([&] { return vexlog->StatusText().rfind("Queried at ", 0) == 0; }));
    ASSERT_TRUE(vexlog->BringToFront());
    PressKeys({VK_CONTROL, 'L'});
    ASSERT_TRUE(WaitFor([&] { return Column(0).size() == 37; }));
    RECT client = {};
    GetClientRect(timeline, &client);
    ASSERT_LT(client.right, 840) << "the bar must be longer than the timeline's part";

    ClickRow(36);  // the run from 12:05 to 12:19, seconds 300 to 1140, on line 3
    const int middle = OnLine(3, 0).y + 20;
    EXPECT_TRUE(WaitForPixel(timeline, {1, middle}, RGB(51, 204, 0)));
    EXPECT_TRUE(WaitForPixel(timeline, {client.right - 2, middle}, SelectedBarColour));
}

}  // namespace
