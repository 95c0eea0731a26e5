/*
 * Checks the command bar against a hidden STATIC frame. SetUp creates the bar as a child of that
 * frame, then attaches a menu whose single popup, "&Go", holds the Query, Exit and Right commands.
 * The first test checks that the bar shows one text button per top-level menu item and stores the
 * popup handle in the button's data. The other tests load toolbar images and read each item's
 * bitmap back through the popup. Only items whose command matches a toolbar button get an image; a
 * missing resource makes LoadImages fail and leaves every item without a bitmap.
 */
#include "VXQuery/res/resource.h"
#include "VXQuery/win/kit/AppModule.h"
#include "VXQuery/win/kit/CommandBarCtrl.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

// A hidden frame for the bar, in a module that holds the program's toolbar and strip.
class CommandBarTest : public testing::Test {
  protected:
    void SetUp() override {
        AppModule.Init(GetModuleHandleA(nullptr));
        frame = CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                nullptr, nullptr, nullptr);
        ASSERT_NE(frame, nullptr);
        // The bar must exist before AttachMenu, which fills it with buttons from the menu.
        ASSERT_NE(bar.Create(frame, WS_CHILD | TBSTYLE_LIST | TBSTYLE_FLAT), nullptr);
        HMENU popup = CreatePopupMenu();
        AppendMenuA(popup, MF_STRING, ID_QUERY, "Query");
        AppendMenuA(popup, MF_STRING, ID_APP_EXIT, "Exit");
        AppendMenuA(popup, MF_STRING, ID_RIGHT, "Right");
        menu = CreateMenu();
        AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&Go");
        ASSERT_TRUE(bar.AttachMenu(menu));
    }
    void TearDown() override {
        DestroyWindow(frame);
        AppModule.Term();
    }

    // FALSE makes id a command identifier, not a position, in the first popup; the result is
    // nullptr when the item has no bitmap.
    HBITMAP ItemImage(UINT id) const {
        MENUITEMINFOA item = {};
        item.cbSize = sizeof item;
        item.fMask = MIIM_BITMAP;
        GetMenuItemInfoA(GetSubMenu(menu, 0), id, FALSE, &item);
        return item.hbmpItem;
    }

    HWND frame = nullptr;
    CCommandBarCtrl bar;
    HMENU menu = nullptr;  // owned by the bar
};

// The previous object is selected back in before the DC is deleted, so the bitmap is released for
// later reads.
COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return colour;
}

TEST_F(CommandBarTest, OneTextButtonPerTopLevelItem) {
    ASSERT_EQ(SendMessageA(bar.m_hWnd, TB_BUTTONCOUNT, 0, 0), 1);
    TBBUTTON button = {};
    SendMessageA(bar.m_hWnd, TB_GETBUTTON, 0, reinterpret_cast<LPARAM>(&button));
    EXPECT_EQ(reinterpret_cast<HMENU>(button.dwData), GetSubMenu(menu, 0));
    char text[32] = {};
    SendMessageA(bar.m_hWnd, TB_GETBUTTONTEXTA, button.idCommand, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "&Go");
}

TEST_F(CommandBarTest, ItemsWithAButtonsCommandGetThatButtonsImage) {
    ASSERT_TRUE(bar.LoadImages(IDR_MAINFRAME));
    HBITMAP query = ItemImage(ID_QUERY);
    HBITMAP right = ItemImage(ID_RIGHT);
    ASSERT_NE(query, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(PixelOf(query, 2, 2), RGB(0, 128, 0));
    EXPECT_EQ(PixelOf(query, 9, 7), RGB(255, 255, 255));
    EXPECT_EQ(PixelOf(right, 14, 7), RGB(0, 0, 0));
    EXPECT_EQ(PixelOf(right, 1, 7), RGB(192, 192, 192));
    EXPECT_EQ(ItemImage(ID_APP_EXIT), nullptr);
}

TEST_F(CommandBarTest, MissingToolbarResourceLeavesTheItemsAlone) {
    // No toolbar resource has this identifier, so the call fails and the items stay without
    // bitmaps.
    EXPECT_FALSE(bar.LoadImages(999));
    EXPECT_EQ(ItemImage(ID_QUERY), nullptr);
}

}  // namespace
