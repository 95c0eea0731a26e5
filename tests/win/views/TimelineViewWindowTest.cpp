// The timeline view as a window: its scroll extent and steps, what a right click selects, repaints
// and opens, where the hit-test lands once scrolled, and the box any key shows.
#include "ViewHarness.h"
#include "VXQuery/res/resource.h"
#include "VXQuery/timeline/TimelineScroll.h"
#include "VXScroll.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The view, noting the area each paint covers, in logical units.
class PaintNotingView : public VXScroll {
  public:
    using VXScroll::VXScroll;
    // The union of every clip box painted since the test last cleared it.
    RECT painted = {};

  protected:
    // The view draws nothing here; it only records the area each paint covers.
    void DoPaint(HDC dc) override {
        RECT box;
        GetClipBox(dc, &box);
        UnionRect(&painted, &painted, &box);
    }
};

// Inner lies within outer exactly when adding it to outer leaves outer unchanged.
bool Covers(const RECT& outer, const RECT& inner) {
    RECT both;
    UnionRect(&both, &outer, &inner);
    return EqualRect(&both, &outer);
}

// Bars 1 (line 1, 100 to 300 across) and 2 (line 2, 50 to 400), in a view 1000 x 100.
class TimelineViewWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        layout.bars = {{1, Rect{100, 1, 300, 41}}, {2, Rect{50, 42, 400, 82}}};
        shown.SetReady(true);
        view.Create(harness.Frame());
        SetWindowPos(view.m_hWnd, nullptr, 0, 0, 1000, 100, SWP_NOZORDER);
        RECT client;
        GetClientRect(view.m_hWnd, &client);
        // The client height is read back because the window's borders make it smaller than the 100
        // asked for, and the scroll page follows the client height.
        clientHeight = client.bottom;
        view.ResetScroll(0, TimelineExtent(3));
        PumpMessages();
    }

    // The click's answer; the area repainted since is in view.painted.
    LRESULT RightClick(int x, int y) {
        // This paint flushes whatever was already pending, so painted, cleared next, holds only
        // what the click invalidates. The second UpdateWindow carries out those paints.
        UpdateWindow(view.m_hWnd);
        view.painted = RECT{};
        const LRESULT answer =
            SendMessageA(view.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
        UpdateWindow(view.m_hWnd);
        return answer;
    }

    int ScrollTo(WORD code) {
        SendMessageA(view.m_hWnd, WM_VSCROLL, MAKEWPARAM(code, 0), 0);
        return view.ScrollOffset().y;
    }

    ViewHarness harness{1000, 300};
    TimelineSession shown;
    TimelineLayout& layout = shown.layout;
    PaintNotingView view{shown};
    int clientHeight = 0;
};

TEST_F(TimelineViewWindowTest, ThreeLinesScrollOverTwoHundredAndFourteenInStepsOfTwoAndTwentyOne) {
    SCROLLINFO info = {sizeof info, SIF_ALL};
    GetScrollInfo(view.m_hWnd, SB_VERT, &info);
    // nMax is 213, so the range is 0 to 213, an extent of 214. A line step takes 0 to 2 and a page
    // step then takes 2 to 23.
    EXPECT_EQ(info.nMax, 213);
    EXPECT_EQ(static_cast<int>(info.nPage), clientHeight);
    EXPECT_EQ(view.LineSteps().line, 2);
    EXPECT_EQ(view.LineSteps().page, 21);

    EXPECT_EQ(ScrollTo(SB_LINEDOWN), 2);
    EXPECT_EQ(ScrollTo(SB_PAGEDOWN), 23);
    EXPECT_EQ(ScrollTo(SB_BOTTOM), 214 - clientHeight);
    GetScrollInfo(view.m_hWnd, SB_VERT, &info);
    EXPECT_EQ(info.nPos, 214 - clientHeight);

    // A one-line extent puts the offset back to the top and shortens both steps.
    view.ResetScroll(0, TimelineExtent(1));
    EXPECT_EQ(view.ScrollOffset().y, 0);
    EXPECT_EQ(view.LineSteps().line, 1);
    EXPECT_EQ(view.LineSteps().page, 13);
}

TEST_F(TimelineViewWindowTest, WheelMovesThreeLineStepsANotchAndCarriesWhatIsLeft) {
    SendMessageA(view.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
    EXPECT_EQ(view.ScrollOffset().y, 6);
    SendMessageA(view.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, -60), 0);  // half a notch: two steps
    EXPECT_EQ(view.ScrollOffset().y, 10);
    SendMessageA(view.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, -60), 0);  // with the carried half
    EXPECT_EQ(view.ScrollOffset().y, 16);
    // Two notches up at three line steps each move 12 pixels, from 16 back to 4.
    SendMessageA(view.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, 2 * WHEEL_DELTA), 0);
    EXPECT_EQ(view.ScrollOffset().y, 4);
}

TEST_F(TimelineViewWindowTest, RightClickOnABarSelectsRepaintsItAndOpensTheMenuAtTheClick) {
    EXPECT_EQ(RightClick(120, 20), 1);
    EXPECT_EQ(shown.selectedProcess, 1);
    EXPECT_TRUE(Covers(view.painted, RECT{100, 1, 300, 41}));

    ASSERT_EQ(harness.Menus().size(), 1u);
    const SeenPopup& menu = harness.Menus()[0];
    // A 0 in this list marks a separator.
    EXPECT_EQ(menu.itemIds, (std::vector<UINT>{ID_OPEN_CONTAINING_FOLDER, ID_RUN_SELECTED, 0,
                                               ID_VIEW_PROCESS, 0, ID_GO_TO_END, ID_GO_TO_START}));
    POINT click = {120, 20};
    ClientToScreen(view.m_hWnd, &click);
    EXPECT_EQ(menu.place.left, click.x);
    EXPECT_EQ(menu.place.top, click.y);
}

TEST_F(TimelineViewWindowTest, RightClickOnEmptySpaceClearsTheSelectionAndOpensNothing) {
    RightClick(120, 20);
    EXPECT_EQ(RightClick(350, 20), 1);
    EXPECT_EQ(shown.selectedProcess, 0);
    EXPECT_EQ(harness.Menus().size(), 1u);
    const RECT previousBar = {100, 1, 300, 41};
    EXPECT_TRUE(EqualRect(&view.painted, &previousBar));

    RightClick(300, 20);  // a bar's right edge is not part of it
    EXPECT_EQ(shown.selectedProcess, 0);
}

TEST_F(TimelineViewWindowTest, ScrolledClickHitsTheBarAtTheLogicalPoint) {
    SendMessageA(view.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    const int offset = view.ScrollOffset().y;
    ASSERT_GT(offset, 41);
    RightClick(60, 50 - offset);  // logical y 50: line 2
    EXPECT_EQ(shown.selectedProcess, 2);
    // Only the visible part of bar 2 is repainted, so the top of the area it must cover is the
    // larger of the bar's top and the scroll offset.
    EXPECT_TRUE(Covers(view.painted, RECT{50, std::max(42, offset), 400, 82}));
}

TEST_F(TimelineViewWindowTest, AnyKeyShowsHitKeyOwnedByTheFrame) {
    // Both an arrow key and a letter get the box and the answer 1, and the offset check at the end
    // shows that VK_DOWN does not scroll.
    for (WPARAM key : {WPARAM{VK_DOWN}, WPARAM{'A'}}) {
        EXPECT_EQ(harness.SendClosingMessageBoxes(view.m_hWnd, WM_KEYDOWN, key, 0), 1);
    }
    ASSERT_EQ(harness.MessageBoxes().size(), 2u);
    for (const SeenPopup& box : harness.MessageBoxes()) {
        EXPECT_EQ(box.text, "Hit key");
        EXPECT_EQ(box.caption, "Key");
        EXPECT_EQ(box.owner, harness.Frame());
    }
    EXPECT_EQ(view.ScrollOffset().y, 0);
}

}  // namespace
