// The splitter as the frame's client window: where its bar stands before and after it is placed,
// across resizes, for a double-click and a drag, and where it sends the keyboard focus; upright,
// with its first pane shown alone and both again.
#include "ViewHarness.h"
#include "kit/SplitterWindow.h"

#include <gtest/gtest.h>

namespace {

const DWORD ChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

// The thickness the tests expect for the bar of a splitter that stacks its panes, taken from the
// frame border height; the upright splitter below uses the width metric instead.
int Bar() {
    return GetSystemMetrics(SM_CYFRAME);
}

// The smallest size the tests expect the splitter to leave a pane: twice the edge height, on each
// side of the bar.
int MinPane() {
    return 2 * GetSystemMetrics(SM_CYEDGE);
}

// A splitter filling a stand-in frame 1000 x 800, with two plain panes.
class SplitterWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The panes are created as children of the splitter and handed over before the first
        // resize, so the layout that resize triggers already has both panes to place.
        splitter.Create(harness.Frame(), ChildStyle);
        upper = CreateWindowA("Static", "", ChildStyle, 0, 0, 0, 0, splitter.m_hWnd, nullptr,
                              nullptr, nullptr);
        lower = CreateWindowA("Static", "", ChildStyle, 0, 0, 0, 0, splitter.m_hWnd, nullptr,
                              nullptr, nullptr);
        splitter.SetSplitterPanes(upper, lower);
        Resize(800);
    }

    // Only the height changes, with the width kept at 1000; pumping afterwards lets the size
    // message and any layout it posts finish before a test reads where the panes stand.
    void Resize(int height) {
        SetWindowPos(splitter.m_hWnd, nullptr, 0, 0, 1000, height, SWP_NOZORDER);
        PumpMessages();
    }

    // The pane's top and bottom within the splitter.
    std::pair<LONG, LONG> Span(HWND pane) const {
        RECT place;
        GetWindowRect(pane, &place);
        // GetWindowRect gives screen coordinates; mapping the rectangle as two points from the
        // screen (a null source) into the splitter gives the pane's place in the splitter's client
        // area.
        MapWindowPoints(nullptr, splitter.m_hWnd, reinterpret_cast<POINT*>(&place), 2);
        return {place.top, place.bottom};
    }

    ViewHarness harness{1000, 800};
    CSplitterWindowT splitter;
    HWND upper = nullptr;
    HWND lower = nullptr;
};

TEST_F(SplitterWindowTest, BeforeItIsPlacedTheUpperPaneHasOnlyItsMinimum) {
    // Until SetSplitterPos is called, the upper pane keeps only the minimum and the lower pane
    // starts just past the bar and runs to the full 800.
    EXPECT_EQ(Span(upper), std::make_pair(0L, static_cast<LONG>(MinPane())));
    EXPECT_EQ(Span(lower), std::make_pair(static_cast<LONG>(MinPane() + Bar()), 800L));
}

TEST_F(SplitterWindowTest, PlacedBarKeepsItsShareAcrossResizes) {
    splitter.SetSplitterPos(600);
    EXPECT_EQ(Span(upper), std::make_pair(0L, 600L));
    EXPECT_EQ(Span(lower).first, 600 + Bar());

    Resize(400);
    // After the shrink, the bar keeps its share rather than its pixel position: 600 of the 800 -
    // Bar() height that a bar can use, taken in FullProportion units, is scaled back over 400 -
    // Bar().
    const int share = ScaleRounded(600, FullProportion, 800 - Bar());
    EXPECT_EQ(splitter.GetSplitterPos(), ScaleRounded(share, 400 - Bar(), FullProportion));
    // A position far past the end is clamped, so the lower pane still keeps its minimum below the
    // bar.
    splitter.SetSplitterPos(5000);
    EXPECT_EQ(splitter.GetSplitterPos(), 400 - Bar() - MinPane());
}

TEST_F(SplitterWindowTest, DoubleClickOnTheBarCentresItAndADragMovesIt) {
    splitter.SetSplitterPos(100);
    // With the bar's top at 100, y 101 lies on the bar, so the double-click counts and the bar is
    // centred in the 800 - Bar() height a bar can use.
    SendMessageA(splitter.m_hWnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(500, 101));
    EXPECT_EQ(splitter.GetSplitterPos(), (800 - Bar()) / 2);

    // The drag grabs the bar one pixel below its top and keeps that offset. Releasing at 250
    // therefore puts the top at 250 - 1 = 249, and the upper pane ends there.
    const int grab = splitter.GetSplitterPos() + 1;
    SendMessageA(splitter.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(500, grab));
    SendMessageA(splitter.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(500, 250));
    SendMessageA(splitter.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(500, 250));
    EXPECT_EQ(splitter.GetSplitterPos(), 249);
    EXPECT_EQ(Span(upper).second, 249);

    // A double-click off the bar leaves it where it is.
    SendMessageA(splitter.m_hWnd, WM_LBUTTONDBLCLK, 0, MAKELPARAM(500, 600));
    EXPECT_EQ(splitter.GetSplitterPos(), 249);
}

TEST_F(SplitterWindowTest, FocusGoesToThePaneLastActivatedByTheMouse) {
    // No pane has been activated yet, so the focus stays on the splitter itself.
    SetFocus(splitter.m_hWnd);
    EXPECT_EQ(GetFocus(), splitter.m_hWnd);

    splitter.SetSplitterPos(400);
    RECT place;
    GetWindowRect(lower, &place);
    // WM_MOUSEACTIVATE carries no point, so the cursor is first put over the lower pane, where the
    // splitter can find it.
    SetCursorPos(place.left + 10, place.top + 10);
    SendMessageA(splitter.m_hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(harness.Frame()),
                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    // The focus leaves the splitter and comes back to it, so the splitter receives focus again and
    // passes it to the pane it last saw activated.
    SetFocus(harness.Frame());
    SetFocus(splitter.m_hWnd);
    EXPECT_EQ(GetFocus(), lower);
}

bool Same(const RECT& a, const RECT& b) {
    // EqualRect answers a BOOL; comparing it with FALSE turns that into a bool for EXPECT_TRUE.
    return EqualRect(&a, &b) != FALSE;
}

// An upright splitter 1000 x 800 whose left pane may show alone.
class VerticalSplitterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        splitter.Create(harness.Frame(), ChildStyle);
        left = CreateWindowA("Static", "", ChildStyle, 0, 0, 0, 0, splitter.m_hWnd, nullptr,
                             nullptr, nullptr);
        right = CreateWindowA("Static", "", ChildStyle, 0, 0, 0, 0, splitter.m_hWnd, nullptr,
                              nullptr, nullptr);
        splitter.SetSplitterPanes(left, right);
        SetWindowPos(splitter.m_hWnd, nullptr, 0, 0, 1000, 800, SWP_NOZORDER);
        PumpMessages();
    }

    RECT Place(HWND pane) const {
        RECT place;
        GetWindowRect(pane, &place);
        MapWindowPoints(nullptr, splitter.m_hWnd, reinterpret_cast<POINT*>(&place), 2);
        return place;
    }

    ViewHarness harness{1000, 800};
    CSplitterWindowT splitter{SplitterOrientation::Vertical};
    HWND left = nullptr;
    HWND right = nullptr;
};

TEST_F(VerticalSplitterTest, PanesStandSideBySideAndTheBarDragsAcross) {
    // An upright bar's thickness is the frame border width, not its height.
    const int bar = GetSystemMetrics(SM_CXFRAME);
    splitter.SetSplitterPos(600);
    EXPECT_TRUE(Same(Place(left), RECT{0, 0, 600, 800}));
    EXPECT_TRUE(Same(Place(right), RECT{600 + bar, 0, 1000, 800}));

    // As in the stacked case, the grab is one pixel into the bar at x 601 and the release at x 401
    // leaves the bar at 400. The y values play no part.
    SendMessageA(splitter.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(601, 300));
    SendMessageA(splitter.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(401, 10));
    SendMessageA(splitter.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(401, 10));
    EXPECT_EQ(splitter.GetSplitterPos(), 400);
    EXPECT_EQ(Place(left).right, 400);
}

// Alone, the first pane covers the splitter and the bar neither shows nor drags; the second
// pane, hidden, never takes the focus, and both come back where they were.
TEST_F(VerticalSplitterTest, FirstPaneAloneHidesTheSecondUntilBothShowAgain) {
    splitter.SetSplitterPos(600);
    // Pumping after the switch lets the splitter's layout and show or hide changes take effect
    // before the panes are measured.
    splitter.SetFirstPaneAlone(true);
    PumpMessages();
    EXPECT_TRUE(Same(Place(left), RECT{0, 0, 1000, 800}));
    EXPECT_FALSE(IsWindowVisible(right));
    // The same drag that moved the bar in the test above leaves the position at 600 while the
    // first pane shows alone.
    SendMessageA(splitter.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(601, 300));
    SendMessageA(splitter.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(401, 10));
    SendMessageA(splitter.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(401, 10));
    EXPECT_EQ(splitter.GetSplitterPos(), 600);

    RECT place;
    GetWindowRect(right, &place);
    // The cursor is put where the hidden right pane stands, yet the focus still ends on the left
    // pane.
    SetCursorPos(place.left + 10, place.top + 10);
    SendMessageA(splitter.m_hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(harness.Frame()),
                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    SetFocus(harness.Frame());
    SetFocus(splitter.m_hWnd);
    EXPECT_EQ(GetFocus(), left);

    splitter.SetFirstPaneAlone(false);
    PumpMessages();
    EXPECT_TRUE(IsWindowVisible(right));
    // Once both panes show again, the left pane is back at its earlier width of 600.
    EXPECT_TRUE(Same(Place(left), RECT{0, 0, 600, 800}));
}

}  // namespace
