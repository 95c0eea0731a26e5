/*
 * Divides its client area between two pane windows along one axis, with a draggable bar whose
 * position and thickness live in position_. UpdateLayout places the panes from SplitterPanesAt, or
 * gives the whole area to the first pane when it stands alone, and then invalidates the bar so
 * that the paint handler refills it. A drag captures the mouse on button down. It either moves the
 * panes live or, when full-window drag is off in the system settings, inverts an outline that is
 * applied on button up. Losing capture ends the drag.
 */
#include "SplitterWindow.h"

#include "VXQuery/geometry/Rect_win.h"
#include "vxshared/GdiOwners_win.h"

#include <windowsx.h>

namespace {

// No background brush: erasing is suppressed and only the bar is painted.
const WindowClassInfo SplitterClass = {"WTL_SplitterWindow", CS_DBLCLKS, nullptr, IDC_ARROW, 0};

// Vertical means a vertical bar with the panes side by side, so positions are measured along x.
bool IsVertical(SplitterOrientation orientation) {
    return orientation == SplitterOrientation::Vertical;
}

}  // namespace

const MessageRoute<CSplitterWindowT> CSplitterWindowT::Routes[] = {
    {WM_CREATE, 0, &CSplitterWindowT::OnCreate},
    {WM_SIZE, 0, &CSplitterWindowT::OnSize},
    {WM_PAINT, 0, &CSplitterWindowT::OnPaint},
    {WM_ERASEBKGND, 0, &CSplitterWindowT::OnEraseBackground},
    {WM_SETCURSOR, 0, &CSplitterWindowT::OnSetCursor},
    {WM_LBUTTONDOWN, 0, &CSplitterWindowT::OnLeftButtonDown},
    {WM_MOUSEMOVE, 0, &CSplitterWindowT::OnMouseMove},
    {WM_LBUTTONUP, 0, &CSplitterWindowT::OnLeftButtonUp},
    {WM_LBUTTONDBLCLK, 0, &CSplitterWindowT::OnLeftButtonDoubleClick},
    {WM_CAPTURECHANGED, 0, &CSplitterWindowT::OnCaptureChanged},
    {WM_MOUSEACTIVATE, 0, &CSplitterWindowT::OnMouseActivate},
    {WM_SETFOCUS, 0, &CSplitterWindowT::OnSetFocus},
    {WM_SETTINGCHANGE, 0, &CSplitterWindowT::OnSettingChange},
    {WM_KEYDOWN, 0, &CSplitterWindowT::OnKeyDown},
};

// The bar is as thick as a sizing frame; each pane keeps at least two edges' size across it.
CSplitterWindowT::CSplitterWindowT(SplitterOrientation orientation)
    : orientation_(orientation),
      position_(GetSystemMetrics(IsVertical(orientation) ? SM_CXFRAME : SM_CYFRAME),
                2 * GetSystemMetrics(IsVertical(orientation) ? SM_CXEDGE : SM_CYEDGE)) {}

HWND CSplitterWindowT::Create(HWND parent, DWORD style) {
    return CreateKitWindow(SplitterClass, parent, RECT{0, 0, 0, 0}, nullptr, style, 0, nullptr);
}

BOOL CSplitterWindowT::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT& result) {
    return RouteMessage(*this, Routes, message, wParam, lParam, result);
}

// Index 0 is the first pane and index 1 the second; either may be null, and the layout then skips
// it.
void CSplitterWindowT::SetSplitterPanes(HWND first, HWND second) {
    panes_[0] = first;
    panes_[1] = second;
    UpdateLayout();
}

void CSplitterWindowT::SetSplitterPos(int position) {
    position_.Set(position, Length());
    UpdateLayout();
}

// The hidden pane keeps its place, so that it shows again where it was.
void CSplitterWindowT::SetFirstPaneAlone(bool alone) {
    firstAlone_ = alone;
    UpdateLayout();
    if (panes_[1]) {
        ShowWindow(panes_[1], alone ? SW_HIDE : SW_SHOWNA);
    }
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

int CSplitterWindowT::Length() const {
    const RECT client = ClientRect();
    return IsVertical(orientation_) ? client.right - client.left : client.bottom - client.top;
}

RECT CSplitterWindowT::ClientRect() const {
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    return client;
}

int CSplitterWindowT::Across(LPARAM point) const {
    return IsVertical(orientation_) ? GET_X_LPARAM(point) : GET_Y_LPARAM(point);
}

// The range is half-open: with position 200 and a 4-pixel bar, 200 to 203 are on the bar and 204
// is not. There is no bar while the first pane is alone.
bool CSplitterWindowT::OnBar(int across) const {
    return !firstAlone_ && across >= position_.Position() &&
           across < position_.Position() + position_.Bar();
}

// Takes any position, not only the current one, so the drag outline can be drawn where the bar
// would go.
RECT CSplitterWindowT::BarRect(int position) const {
    const RECT client = ClientRect();
    const Rect bar =
        SplitterPanesAt(orientation_, position, position_.Bar(), client.right, client.bottom).bar;
    return ToWinRect(bar);
}

void CSplitterWindowT::UpdateLayout() {
    // Before the window exists there is no client area to lay out; the panes are placed once
    // WM_SIZE arrives.
    if (m_hWnd == nullptr) {
        return;
    }
    const RECT client = ClientRect();
    const SplitterPanes panes = firstAlone_
                                    ? ::FirstPaneAlone(client.right, client.bottom)
                                    : SplitterPanesAt(orientation_, position_.Position(),
                                                      position_.Bar(), client.right, client.bottom);
    const Rect* places[2] = {&panes.first, &panes.second};
    for (int pane = 0; pane < (firstAlone_ ? 1 : 2); ++pane) {
        if (panes_[pane]) {
            SetWindowPos(panes_[pane], nullptr, places[pane]->left, places[pane]->top,
                         places[pane]->Width(), places[pane]->Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    const RECT bar = ToWinRect(panes.bar);
    InvalidateRect(m_hWnd, &bar, TRUE);
}

void CSplitterWindowT::ReadDragSetting() {
    BOOL fullDrag = TRUE;
    SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    // With full drag the panes follow the mouse; otherwise an inverted outline shows the bar until
    // the button is released.
    fullDrag_ = fullDrag != FALSE;
}

void CSplitterWindowT::InvertOutline(int position) const {
    const WindowDc dc(m_hWnd);
    const RECT outline = BarRect(position);
    // Inversion undoes itself: calling this twice at the same position restores the pixels.
    InvertRect(dc.Get(), &outline);
}

LRESULT CSplitterWindowT::OnCreate(WPARAM, LPARAM, BOOL& handled) {
    ReadDragSetting();
    handled = FALSE;
    return 0;
}

LRESULT CSplitterWindowT::OnSize(WPARAM wParam, LPARAM lParam, BOOL& handled) {
    if (wParam != SIZE_MINIMIZED) {
        position_.Resize(IsVertical(orientation_) ? GET_X_LPARAM(lParam) : GET_Y_LPARAM(lParam));
        UpdateLayout();
    }
    handled = FALSE;
    return 0;
}

// Only the bar shows between the panes; it takes the face colour of three-dimensional elements.
LRESULT CSplitterWindowT::OnPaint(WPARAM, LPARAM, BOOL&) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    if (!firstAlone_) {
        const RECT bar = BarRect(position_.Position());
        FillRect(dc, &bar, GetSysColorBrush(COLOR_3DFACE));
    }
    EndPaint(m_hWnd, &paint);
    return 0;
}

// The panes cover everything but the bar, which the paint fills.
LRESULT CSplitterWindowT::OnEraseBackground(WPARAM, LPARAM, BOOL&) {
    return 1;
}

LRESULT CSplitterWindowT::OnSetCursor(WPARAM wParam, LPARAM lParam, BOOL& handled) {
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(m_hWnd, &cursor);
    // wParam is the window under the cursor; the cursor over a pane is left to that pane and to
    // the default procedure.
    if (reinterpret_cast<HWND>(wParam) != m_hWnd || LOWORD(lParam) != HTCLIENT ||
        !OnBar(IsVertical(orientation_) ? cursor.x : cursor.y)) {
        handled = FALSE;
        return 0;
    }
    SetCursor(LoadCursorA(nullptr, IsVertical(orientation_) ? IDC_SIZEWE : IDC_SIZENS));
    // Returning TRUE keeps the default procedure from resetting the cursor to the class arrow.
    return TRUE;
}

LRESULT CSplitterWindowT::OnLeftButtonDown(WPARAM, LPARAM lParam, BOOL& handled) {
    const int across = Across(lParam);
    if (!OnBar(across)) {
        handled = FALSE;
        return 0;
    }
    SetCapture(m_hWnd);
    dragging_ = true;
    // The grab offset keeps the bar from jumping: a click at 203 on a bar at 200 gives 3, so a
    // move to 250 asks for 247.
    grabOffset_ = across - position_.Position();
    if (!fullDrag_) {
        outline_ = position_.Position();
        InvertOutline(outline_);
    }
    return 0;
}

LRESULT CSplitterWindowT::OnMouseMove(WPARAM, LPARAM lParam, BOOL& handled) {
    if (!dragging_) {
        handled = FALSE;
        return 0;
    }
    const int wanted = Across(lParam) - grabOffset_;
    if (fullDrag_) {
        // Full drag moves the panes at once, and UpdateWindow repaints them before the next mouse
        // message.
        SetSplitterPos(wanted);
        UpdateWindow(m_hWnd);
        return 0;
    }
    // A copy is moved so that the outline follows the same rules of Set without moving the real
    // position.
    SplitterPosition moved = position_;
    moved.Set(wanted, Length());
    // The old outline is inverted away before the new one is drawn; nothing is drawn when the
    // limited position has not changed.
    if (moved.Position() != outline_) {
        InvertOutline(outline_);
        outline_ = moved.Position();
        InvertOutline(outline_);
    }
    return 0;
}

LRESULT CSplitterWindowT::OnLeftButtonUp(WPARAM, LPARAM, BOOL& handled) {
    if (!dragging_) {
        handled = FALSE;
        return 0;
    }
    // Read before ReleaseCapture, which sends WM_CAPTURECHANGED at once and resets outline_ to -1.
    // In full drag the position has already followed each move.
    const int dropped = outline_;
    ReleaseCapture();
    if (!fullDrag_) {
        SetSplitterPos(dropped);
    }
    return 0;
}

LRESULT CSplitterWindowT::OnLeftButtonDoubleClick(WPARAM, LPARAM lParam, BOOL& handled) {
    if (!OnBar(Across(lParam))) {
        handled = FALSE;
        return 0;
    }
    // Centres the bar: for a length of 500 and a 4-pixel bar the position is 248.
    SetSplitterPos((Length() - position_.Bar()) / 2);
    return 0;
}

// However the drag ends (button up, Esc, another window taking the mouse), its outline goes.
LRESULT CSplitterWindowT::OnCaptureChanged(WPARAM, LPARAM, BOOL& handled) {
    // outline_ is -1 when no outline is drawn, so nothing is inverted twice.
    if (dragging_ && !fullDrag_ && outline_ >= 0) {
        InvertOutline(outline_);
    }
    dragging_ = false;
    outline_ = -1;
    handled = FALSE;
    return 0;
}

// A click in a pane reaches the splitter as the pane's parent: remember which pane it was.
LRESULT CSplitterWindowT::OnMouseActivate(WPARAM, LPARAM, BOOL& handled) {
    POINT cursor;
    GetCursorPos(&cursor);
    for (HWND pane : panes_) {
        RECT place;
        if (pane && IsWindowVisible(pane) && GetWindowRect(pane, &place) &&
            PtInRect(&place, cursor)) {
            // The last visible pane under the cursor wins; handled stays false, so normal
            // activation still happens.
            lastActivePane_ = pane;
        }
    }
    handled = FALSE;
    return 0;
}

LRESULT CSplitterWindowT::OnSetFocus(WPARAM, LPARAM, BOOL& handled) {
    // Focus goes on to the last pane clicked while it is visible; otherwise the message goes on
    // unhandled.
    if (lastActivePane_ && IsWindowVisible(lastActivePane_)) {
        SetFocus(lastActivePane_);
        return 0;
    }
    handled = FALSE;
    return 0;
}

LRESULT CSplitterWindowT::OnSettingChange(WPARAM, LPARAM, BOOL& handled) {
    ReadDragSetting();
    handled = FALSE;
    return 0;
}

// Until a pane has been clicked the splitter holds the focus its parent passes on, so the frame's
// own keys (the arrow keys that page) would otherwise never reach it.
LRESULT CSplitterWindowT::OnKeyDown(WPARAM wParam, LPARAM lParam, BOOL&) {
    return SendMessageA(GetParent(m_hWnd), WM_KEYDOWN, wParam, lParam);
}
