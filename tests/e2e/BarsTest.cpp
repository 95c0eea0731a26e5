/*
 * Drives the program's frame from a separate test process running in the same Wine, checking its
 * rebar, toolbar, command bar, date box and status bar. The fixture starts a VexlogSession in a
 * scratch folder and, in SetUp, finds the four bars by id and window class. Messages that carry a
 * pointer are sent with a RemoteBuffer in the program's process, because the control writes its
 * answer there; the answer is then read back. Menus are driven with real clicks and keys, and
 * detected as top-level windows of the menu class. A separate test reads the program's toolbar
 * resource and bitmap strip directly.
 */
#include "VexlogSession.h"
#include "VXQuery/res/resource.h"
#include "support/ScratchFolder.h"
#include "support/TestEnvironment.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// How long to watch for a menu that must not open.
const DWORD NoMenuWait = 500;

// The child window, id and style that RB_GETBANDINFOA reports for a band.
struct Band {
    HWND child;
    UINT id;
    UINT style;
};

// The fields that Buttons copies from each TBBUTTON.
struct Button {
    int id;
    int image;
    BYTE state;
    BYTE style;
};

// The driver's own measure of the GUI font: it runs in the same Wine as the program.
TEXTMETRICA GuiFontMetrics() {
    // Measures on the screen's DC with the stock GUI font selected, and restores the previous font
    // before releasing the DC.
    TEXTMETRICA metrics = {};
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return metrics;
}

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

// Whether window has every bit of style (the controls add bits of their own).
bool HasStyle(HWND window, DWORD style) {
    // All of the given bits must be set; any extra bits the window carries are ignored.
    return (static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)) & style) == style;
}

class BarsTest : public testing::Test {
  protected:
    // An ASSERT here ends the test before its body when the frame or any bar is missing. The rebar
    // and toolbar share ATL_IDW_TOOLBAR and are told apart by class; the command bar is the
    // toolbar-class child with id 0.
    void SetUp() override {
        ASSERT_NE(vexlog.Frame(), nullptr);
        rebar = vexlog.Child(ATL_IDW_TOOLBAR, REBARCLASSNAMEA);
        toolbar = vexlog.Child(ATL_IDW_TOOLBAR, TOOLBARCLASSNAMEA);
        commandBar = vexlog.Child(0, TOOLBARCLASSNAMEA);
        statusBar = vexlog.Child(ATL_IDW_STATUS_BAR, STATUSCLASSNAMEA);
        ASSERT_NE(rebar, nullptr);
        ASSERT_NE(toolbar, nullptr);
        ASSERT_NE(commandBar, nullptr);
        ASSERT_NE(statusBar, nullptr);
    }

    Band BandAt(int index) const {
        // RB_GETBANDINFOA writes through its lParam, so the struct goes into the program's memory
        // with cbSize and fMask already set, and is read back after the call.
        RemoteBuffer buffer(vexlog.ProcessId(), sizeof(REBARBANDINFOA));
        REBARBANDINFOA band = {};
        band.cbSize = sizeof band;
        band.fMask = RBBIM_CHILD | RBBIM_ID | RBBIM_STYLE;
        buffer.Put(band);
        SendMessageA(rebar, RB_GETBANDINFOA, index, buffer.Address());
        band = buffer.Get<REBARBANDINFOA>();
        return {band.hwndChild, band.wID, band.fStyle};
    }

    std::vector<Button> Buttons(HWND bar) const {
        RemoteBuffer buffer(vexlog.ProcessId(), sizeof(TBBUTTON));
        std::vector<Button> buttons;
        // One remote buffer is reused for each index in turn, from 0 to the count the toolbar
        // reports.
        const auto count = static_cast<int>(SendMessageA(bar, TB_BUTTONCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            SendMessageA(bar, TB_GETBUTTON, index, buffer.Address());
            const auto button = buffer.Get<TBBUTTON>();
            buttons.push_back({button.idCommand, button.iBitmap, button.fsState, button.fsStyle});
        }
        return buttons;
    }

    RECT ItemRect(HWND bar, int index) const {
        RemoteBuffer buffer(vexlog.ProcessId(), sizeof(RECT));
        SendMessageA(bar, TB_GETITEMRECT, index, buffer.Address());
        return buffer.Get<RECT>();
    }

    // Takes a command id, not an index, which is why callers pass Buttons(...).at(n).id.
    std::string ButtonText(HWND bar, int id) const {
        RemoteBuffer buffer(vexlog.ProcessId(), 256);
        SendMessageA(bar, TB_GETBUTTONTEXTA, id, buffer.Address());
        char text[256] = {};
        // At most 255 bytes are read, so the local copy stays zero-terminated even if the remote
        // text is not.
        buffer.Read(text, sizeof text - 1);
        return text;
    }

    // What the toolbar's tooltip would show for button id, asked the way the tooltip asks.
    std::string TooltipText(int id) const {
        HWND tooltip = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
        if (tooltip == nullptr) {
            return "(no tooltip window)";
        }
        // The remote buffer holds the TTTOOLINFOA at offset 0 and room for the text right after
        // it.
        const std::size_t textSize = 256;
        RemoteBuffer buffer(vexlog.ProcessId(), sizeof(TTTOOLINFOA) + textSize);
        const std::string marker = "(not asked)";
        // The marker is written first, so a tooltip that never fills the text gives "(not asked)"
        // rather than an empty string that would look like a real empty tip.
        buffer.Write(marker.c_str(), marker.size() + 1, sizeof(TTTOOLINFOA));
        TTTOOLINFOA tool = {};
        tool.cbSize = sizeof tool;
        tool.hwnd = toolbar;
        tool.uId = id;
        // lpszText must point into the program's memory, at the text space after the struct.
        tool.lpszText = reinterpret_cast<LPSTR>(buffer.Address(sizeof tool));
        buffer.Put(tool);
        SendMessageA(tooltip, TTM_GETTEXTA, textSize, buffer.Address());
        char text[256] = {};
        buffer.Read(text, textSize - 1, sizeof tool);
        return text;
    }

    bool StatusIsSimple() const { return SendMessageA(statusBar, SB_ISSIMPLE, 0, 0) != 0; }

    // The status bar's text as it shows now, the simple-mode text while a menu is open.
    std::string ShownStatusText() const {
        RemoteBuffer buffer(vexlog.ProcessId(), 256);
        // Reads part 0, which is also where simple mode's text is read from.
        SendMessageA(statusBar, SB_GETTEXTA, 0, buffer.Address());
        char text[256] = {};
        buffer.Read(text, sizeof text - 1);
        return text;
    }

    // Where the "VX" pop-up opens: under its button, in screen coordinates. The frame's system
    // menu, which the keys must not reach, would open at the frame's corner.
    POINT UnderVxButton() const {
        // Item 0 of the command bar is the "VX" button; the pop-up's top-left is expected at the
        // button's bottom-left corner.
        const RECT button = ItemRect(commandBar, 0);
        POINT under = {button.left, button.bottom};
        ClientToScreen(commandBar, &under);
        return under;
    }

    // Whether the open menu is the "VX" pop-up, waiting a little for one to open.
    bool VxMenuIsOpen() const {
        // "#32768" is the menu window class. Only a menu whose top-left is exactly under the
        // button counts, so the frame's system menu, opening elsewhere, fails the check.
        HWND menu = vexlog.WaitForTopLevel("#32768");
        RECT rect = {};
        const POINT under = UnderVxButton();
        return menu && GetWindowRect(menu, &rect) && rect.left == under.x && rect.top == under.y;
    }

    // The pop-up menu window of the program, waiting up to milliseconds for one to open.
    HWND OpenMenu(DWORD milliseconds = ShortWait) const {
        return vexlog.WaitForTopLevel("#32768", milliseconds);
    }

    // A zero wait finds only a menu that is already open.
    HWND MenuWindow() const { return OpenMenu(0); }

    // Closes the open menu with Esc; false when it stays.
    bool CloseMenuWithEscape() const {
        // The menu is looked up before the key is pressed, so the wait is for that same window to
        // go; with no menu open this reports true.
        HWND menu = MenuWindow();
        PressKeys({VK_ESCAPE});
        return menu == nullptr || WaitUntilGone(menu);
    }

    // The folder is declared before the session so it is built first and its path exists when the
    // session starts; members are destroyed in reverse order.
    ScratchFolder folder;
    VexlogSession vexlog{folder.Path()};
    HWND rebar = nullptr;
    HWND toolbar = nullptr;
    HWND commandBar = nullptr;
    HWND statusBar = nullptr;
};

// A pixel of image image of the toolbar's strip, as the program loads it.
COLORREF StripPixel(HDC strip, int image, int x, int y) {
    // The strip's images are 16 pixels wide and side by side: pixel (1, 7) of image 2 is column
    // 33.
    return GetPixel(strip, 16 * image + x, y);
}

TEST(BarsResources, ToolbarAndItsFourBitStripInBritishEnglish) {
    ProgramResources resources;
    ASSERT_NE(resources.Module(), nullptr);
    const WORD british = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK);
    // The resource must exist under the British English language id, not just under a neutral one.
    HRSRC toolbar = FindResourceExA(resources.Module(), MAKEINTRESOURCEA(241),
                                    MAKEINTRESOURCEA(IDR_MAINFRAME), british);
    ASSERT_NE(toolbar, nullptr);
    // 18 bytes is the nine WORDs compared below: four leading words, then the toolbar's five
    // entries, with 0 for the separator.
    ASSERT_EQ(SizeofResource(resources.Module(), toolbar), 18u);
    const auto* words =
        static_cast<const WORD*>(LockResource(LoadResource(resources.Module(), toolbar)));
    const std::vector<WORD> expected = {1, 16, 15, 5, ID_DATE_BOX, ID_QUERY, 0, ID_LEFT, ID_RIGHT};
    EXPECT_EQ(std::vector<WORD>(words, words + 9), expected);

    ASSERT_NE(
        FindResourceExA(resources.Module(), RT_BITMAP, MAKEINTRESOURCEA(IDR_MAINFRAME), british),
        nullptr);
    auto bitmap =
        static_cast<HBITMAP>(LoadImageA(resources.Module(), MAKEINTRESOURCEA(IDR_MAINFRAME),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(bitmap, nullptr);
    DIBSECTION section = {};
    GetObjectA(bitmap, sizeof section, &section);
    // 80 pixels is five 16-pixel images; the strip is 15 high with 4 bits per pixel.
    EXPECT_EQ(section.dsBmih.biWidth, 80);
    EXPECT_EQ(section.dsBmih.biHeight, 15);
    EXPECT_EQ(section.dsBmih.biBitCount, 4);

    // The strip is selected into a memory DC so GetPixel can read it; the old object goes back
    // before the DC and bitmap are deleted.
    HDC strip = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(strip, bitmap);
    const COLORREF grey = RGB(192, 192, 192);
    // Each probe names an image, a point inside it and the colour expected there, so a failure
    // reports which part of which image is wrong.
    const struct {
        const char* what;
        int image;
        int x;
        int y;
        COLORREF colour;
    } pixels[] = {
        {"empty image under the date box", 0, 8, 7, grey},
        {"Query's green square", 1, 2, 2, RGB(0, 128, 0)},
        {"Query's white chevron", 1, 9, 7, RGB(255, 255, 255)},
        {"Left's arrow tip", 2, 1, 7, RGB(0, 0, 0)},
        {"Left's tail end", 2, 14, 7, grey},
        {"Right's arrow tip", 3, 14, 7, RGB(0, 0, 0)},
        {"Right's tail end", 3, 1, 7, grey},
        {"empty last image", 4, 8, 7, grey},
    };
    for (const auto& pixel : pixels) {
        EXPECT_EQ(StripPixel(strip, pixel.image, pixel.x, pixel.y), pixel.colour) << pixel.what;
    }
    SelectObject(strip, previous);
    DeleteDC(strip);
    DeleteObject(bitmap);
}

TEST_F(BarsTest, RebarHoldsTheCommandBarThenTheToolbarOnARowOfItsOwn) {
    EXPECT_EQ(GetMenu(vexlog.Frame()), nullptr) << "the command bar draws the menu bar";
    EXPECT_EQ(GetParent(rebar), vexlog.Frame());
    EXPECT_TRUE(HasStyle(rebar, 0x56002640));
    // ASSERT here because BandAt(1) needs a second band. Two rows follow from the second band's
    // RBBS_BREAK.
    ASSERT_EQ(SendMessageA(rebar, RB_GETBANDCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageA(rebar, RB_GETROWCOUNT, 0, 0), 2);

    const Band first = BandAt(0);
    EXPECT_EQ(first.child, commandBar);
    EXPECT_EQ(first.id, 0xEB00u);
    EXPECT_EQ(first.style, UINT(RBBS_CHILDEDGE | RBBS_USECHEVRON));
    const Band second = BandAt(1);
    EXPECT_EQ(second.child, toolbar);
    EXPECT_EQ(second.id, 0xEB01u);
    EXPECT_EQ(second.style, UINT(RBBS_CHILDEDGE | RBBS_USECHEVRON | RBBS_BREAK));

    EXPECT_TRUE(HasStyle(commandBar, 0x5600184C));
    EXPECT_TRUE(HasStyle(toolbar, 0x5600094C));
    // Only this one extended-style bit is checked; other bits may be set.
    EXPECT_TRUE(SendMessageA(toolbar, TB_GETEXTENDEDSTYLE, 0, 0) & TBSTYLE_EX_HIDECLIPPEDBUTTONS);
}

TEST_F(BarsTest, ToolbarHasTheResourceButtonsAndTheCommandBarTheMenuItems) {
    const std::vector<Button> buttons = Buttons(toolbar);
    const struct {
        int id;
        int image;
        BYTE state;
        BYTE style;
    } expected[] = {
        {ID_DATE_BOX, 0, 0, BTNS_SHOWTEXT},
        {ID_QUERY, 1, TBSTATE_ENABLED, BTNS_BUTTON},
        {0, 8, 0, BTNS_SEP},
        {ID_LEFT, 2, TBSTATE_ENABLED, BTNS_BUTTON},
        {ID_RIGHT, 3, TBSTATE_ENABLED, BTNS_BUTTON},
    };
    // ASSERT on the size first, because the loop indexes expected by position.
    ASSERT_EQ(buttons.size(), std::size(expected));
    for (std::size_t index = 0; index < buttons.size(); ++index) {
        EXPECT_EQ(buttons[index].id, expected[index].id) << index;
        EXPECT_EQ(buttons[index].image, expected[index].image) << index;
        EXPECT_EQ(buttons[index].state, expected[index].state) << index;
        EXPECT_EQ(buttons[index].style, expected[index].style) << index;
    }
    // The command bar's three buttons are read by their ids; the labels must appear in the order
    // VX, Tools, View.
    ASSERT_EQ(Buttons(commandBar).size(), 3u);
    EXPECT_EQ(ButtonText(commandBar, Buttons(commandBar).at(0).id), "VX");
    EXPECT_EQ(ButtonText(commandBar, Buttons(commandBar).at(1).id), "Tools");
    EXPECT_EQ(ButtonText(commandBar, Buttons(commandBar).at(2).id), "View");
}

TEST_F(BarsTest, DateBoxSitsInTheToolbarSizedByTheGuiFont) {
    HWND box = vexlog.DateBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetParent(box), toolbar);
    // The box hands its WS_VSCROLL on to its list.
    EXPECT_TRUE(HasStyle(box, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN));
    EXPECT_EQ(vexlog.DateBoxText(), "");
    EXPECT_TRUE(vexlog.DateBoxList().empty());

    const TEXTMETRICA font = GuiFontMetrics();
    RECT boxRect = {};
    GetWindowRect(box, &boxRect);
    // The box's screen rectangle is mapped into toolbar coordinates so it can be compared with the
    // item's room.
    MapWindowPoints(nullptr, toolbar, reinterpret_cast<POINT*>(&boxRect), 2);
    const RECT room = ItemRect(toolbar, 0);
    // Both the box and the toolbar slot it fills are 24 average character widths wide and share a
    // left edge.
    EXPECT_EQ(boxRect.right - boxRect.left, 24 * font.tmAveCharWidth);
    EXPECT_EQ(room.right - room.left, 24 * font.tmAveCharWidth);
    EXPECT_EQ(boxRect.left, room.left);

    RECT client = {};
    GetClientRect(toolbar, &client);
    const int spare = Height(client) - Height(boxRect);
    // The box is centred vertically when there are at least 2 spare pixels. For example, a client
    // height of 26 and a box height of 21 leave 5, so the top sits 2 pixels below the room's top.
    EXPECT_EQ(boxRect.top, room.top + (spare >= 2 ? spare / 2 : 0));
}

TEST_F(BarsTest, DateBoxListDropsSixteenLinesOfTheGuiFont) {
    HWND box = vexlog.DateBox();
    // Forty items are more than sixteen lines, so the list cannot show them all and must be cut.
    for (int item = 0; item < 40; ++item) {
        const std::string text = std::to_string(item);
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageA(box, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = vexlog.WaitForTopLevel("ComboLBox");
    ASSERT_NE(list, nullptr);

    // The box is created 16 lines high from the toolbar's top; the list ends there, less what it
    // drops to show only whole lines of its own.
    const TEXTMETRICA font = GuiFontMetrics();
    // For example, tmHeight 13 with no external leading and an item top of 2 gives 206; with a
    // line height of 13, the list must end between 193 (exclusive) and 206 pixels below the box's
    // top.
    const int creationHeight =
        16 * (font.tmHeight + font.tmExternalLeading) - ItemRect(toolbar, 0).top;
    const auto lineHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    RECT boxRect = {};
    RECT listRect = {};
    GetWindowRect(box, &boxRect);
    GetWindowRect(list, &listRect);
    EXPECT_LE(listRect.bottom - boxRect.top, creationHeight);
    EXPECT_GT(listRect.bottom - boxRect.top, creationHeight - lineHeight);
    // Closes the drop-down so the list is not left open when the fixture tears down.
    SendMessageA(box, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(BarsTest, StatusBarStartsEmptyAndTheButtonsShowNoTooltip) {
    EXPECT_EQ(vexlog.StatusText(), "");
    EXPECT_FALSE(StatusIsSimple());
    for (const int id : {ID_QUERY, ID_LEFT, ID_RIGHT}) {
        // Each of the three buttons with an image must give an empty tip, not the "(not asked)"
        // marker.
        EXPECT_EQ(TooltipText(id), "") << id;
    }
}

TEST_F(BarsTest, PickingFromTheDateBoxListFillsTheBoxAndRunsNothing) {
    HWND box = vexlog.DateBox();
    const std::vector<std::string> items = {"2013-04", "2013-05", "2013-06"};
    for (const std::string& item : items) {
        SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    ASSERT_EQ(vexlog.DateBoxList(), items);
    ASSERT_TRUE(vexlog.BringToFront());

    // Opened and picked as a person would: the arrow, then a click on the second line.
    RECT boxRect = {};
    GetClientRect(box, &boxRect);
    // Clicks 5 pixels in from the right edge at mid-height, on the drop arrow.
    ClickAt(box, {boxRect.right - 5, boxRect.bottom / 2});
    HWND list = vexlog.WaitForTopLevel("ComboLBox");
    ASSERT_NE(list, nullptr);
    const auto lineHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    // Clicks at one and a half line heights, the middle of the second line; a line height of 13
    // gives y = 19.
    ClickAt(list, {10, lineHeight + lineHeight / 2});

    EXPECT_TRUE(WaitFor([&] { return vexlog.DateBoxText() == "2013-05"; }));
    // The list may be destroyed or only hidden; either counts as closed.
    EXPECT_TRUE(WaitUntilGone(list) || !IsWindowVisible(list));
    EXPECT_TRUE(WaitFor([&] {
        HWND focus = vexlog.FocusedWindow();
        return focus != nullptr && focus != box && !IsChild(box, focus);
    })) << "the focus leaves the date box";
    EXPECT_EQ(vexlog.DateBoxList(), items);
    EXPECT_EQ(vexlog.StatusText(), "");
    // No dialog appears within the wait, so picking a date ran no command.
    EXPECT_EQ(vexlog.WaitForDialog(NoMenuWait), nullptr);
}

TEST_F(BarsTest, VxMenuOpensUnderItsButtonOnAClickAndPromptsInSimpleMode) {
    ASSERT_TRUE(vexlog.BringToFront());
    const RECT button = ItemRect(commandBar, 0);
    // Clicks the centre of the VX button.
    ClickAt(commandBar, {(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    ASSERT_TRUE(VxMenuIsOpen());
    // An item selected shows its prompt, and the menu's commands have no strings: it is empty.
    PressKeys({VK_DOWN});
    EXPECT_TRUE(WaitFor([&] { return StatusIsSimple(); }));
    EXPECT_EQ(ShownStatusText(), "");

    EXPECT_TRUE(CloseMenuWithEscape());
    // Simple mode must end with the menu; the normal status text stays empty.
    EXPECT_TRUE(WaitFor([&] { return !StatusIsSimple(); }));
    EXPECT_EQ(vexlog.StatusText(), "");
}

TEST_F(BarsTest, VxMenuOpensFromTheKeyboard) {
    const struct {
        const char* how;
        // Each inner list is one press, with its keys held together ("Alt with V"); the lists are
        // pressed in order.
        std::vector<std::initializer_list<WORD>> presses;
    } ways[] = {
        {"Alt, then Enter", {{VK_MENU}, {VK_RETURN}}},
        {"Alt, then Down", {{VK_MENU}, {VK_DOWN}}},
        {"Alt with V", {{VK_MENU, 'V'}}},
        {"F10, then Enter", {{VK_F10}, {VK_RETURN}}},
        {"Alt, then V", {{VK_MENU}, {'V'}}},
    };
    ASSERT_TRUE(vexlog.BringToFront());
    for (const auto& way : ways) {
        for (const auto& keys : way.presses) {
            PressKeys(keys);
        }
        EXPECT_TRUE(VxMenuIsOpen()) << way.how;
        EXPECT_TRUE(StatusIsSimple()) << way.how;
        // Each way must leave the menu closed, so the next way starts from a closed menu.
        EXPECT_TRUE(CloseMenuWithEscape()) << way.how;
    }
}

TEST_F(BarsTest, EscapeLeavesTheMenuBarSoEnterOpensNothing) {
    ASSERT_TRUE(vexlog.BringToFront());
    // Alt enters the menu bar and Esc leaves it, so the Enter that follows must open nothing.
    PressKeys({VK_MENU});
    PressKeys({VK_ESCAPE});
    PressKeys({VK_RETURN});
    EXPECT_EQ(OpenMenu(NoMenuWait), nullptr);

    // Alt pressed twice leaves it too.
    PressKeys({VK_MENU});
    PressKeys({VK_MENU});
    PressKeys({VK_DOWN});
    EXPECT_EQ(OpenMenu(NoMenuWait), nullptr);
}

TEST_F(BarsTest, ChevronListsOnlyTheButtonsANarrowBandHides) {
    // wParam 1 is the second band, the toolbar. The message is posted, so the call returns at once
    // and the driver goes on to watch for a menu.
    PostMessageA(rebar, RB_PUSHCHEVRON, 1, 0);
    EXPECT_EQ(OpenMenu(NoMenuWait), nullptr) << "nothing is hidden in a wide frame";

    // A 200-pixel-wide frame is narrower than the toolbar; the wait ends once the toolbar's client
    // edge falls left of the Right button's (item 4) right edge.
    SetWindowPos(vexlog.Frame(), nullptr, 0, 0, 200, 300, SWP_NOMOVE | SWP_NOZORDER);
    RECT client = {};
    ASSERT_TRUE(WaitFor([&] {
        GetClientRect(toolbar, &client);
        return client.right < ItemRect(toolbar, 4).right;
    }));
    ASSERT_TRUE(vexlog.BringToFront());
    PostMessageA(rebar, RB_PUSHCHEVRON, 1, 0);
    ASSERT_NE(OpenMenu(), nullptr);
    // The items cannot be read from another process; their prompts in the status bar can, as
    // Down walks through them and round again.
    std::vector<std::string> prompts;
    // Each Down waits until the prompt is non-empty and differs from the last one. "Left",
    // "Right", "Left" shows that only those two buttons are hidden and that the selection wraps
    // round.
    for (int step = 0; step < 3; ++step) {
        PressKeys({VK_DOWN});
        std::string prompt;
        WaitFor([&] {
            prompt = ShownStatusText();
            return !prompt.empty() && (prompts.empty() || prompt != prompts.back());
        });
        prompts.push_back(prompt);
    }
    EXPECT_EQ(prompts, (std::vector<std::string>{"Left", "Right", "Left"}));
    EXPECT_TRUE(CloseMenuWithEscape());
}

}  // namespace
