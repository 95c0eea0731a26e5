#include "SplitterWindow.h"

#include "VXQuery/win/HandleOwners.h"

#include <windowsx.h>

namespace {

const WindowClassInfo SplitterClass = {"WTL_SplitterWindow", CS_DBLCLKS, nullptr, IDC_ARROW, 0};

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

// The bar is as thick as a sizing frame; each pane keeps at least two edges' height.
CSplitterWindowT::CSplitterWindowT()
    : position_(GetSystemMetrics(SM_CYFRAME), 2 * GetSystemMetrics(SM_CYEDGE)) {}

HWND CSplitterWindowT::Create(HWND parent, DWORD style) {
    return CreateKitWindow(SplitterClass, parent, RECT{0, 0, 0, 0}, nullptr, style, 0, nullptr);
}

BOOL CSplitterWindowT::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT& result) {
    return RouteMessage(*this, Routes, message, wParam, lParam, result);
}

void CSplitterWindowT::SetSplitterPanes(HWND upper, HWND lower) {
    panes_[0] = upper;
    panes_[1] = lower;
    UpdateLayout();
}

void CSplitterWindowT::SetSplitterPos(int position) {
    const RECT client = ClientRect();
    position_.Set(position, client.bottom - client.top);
    UpdateLayout();
}

RECT CSplitterWindowT::ClientRect() const {
    RECT client = {};
    GetClientRect(m_hWnd, &client);
    return client;
}

bool CSplitterWindowT::OnBar(int y) const {
    return y >= position_.Position() && y < position_.Position() + position_.Bar();
}

void CSplitterWindowT::UpdateLayout() {
    if (m_hWnd == nullptr) {
        return;
    }
    const RECT client = ClientRect();
    const SplitterPanes panes =
        SplitterPanesAt(position_.Position(), position_.Bar(), client.right, client.bottom);
    const Rect* places[2] = {&panes.upper, &panes.lower};
    for (int pane = 0; pane < 2; ++pane) {
        if (panes_[pane]) {
            SetWindowPos(panes_[pane], nullptr, places[pane]->left, places[pane]->top,
                         places[pane]->Width(), places[pane]->Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    const RECT bar = {panes.bar.left, panes.bar.top, panes.bar.right, panes.bar.bottom};
    InvalidateRect(m_hWnd, &bar, TRUE);
}

void CSplitterWindowT::ReadDragSetting() {
    BOOL fullDrag = TRUE;
    SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    fullDrag_ = fullDrag != FALSE;
}

void CSplitterWindowT::InvertOutline(int position) const {
    const WindowDc dc(m_hWnd);
    const RECT client = ClientRect();
    const RECT outline = {client.left, position, client.right, position + position_.Bar()};
    InvertRect(dc.Get(), &outline);
}

LRESULT CSplitterWindowT::OnCreate(WPARAM, LPARAM, BOOL& handled) {
    ReadDragSetting();
    handled = FALSE;
    return 0;
}

LRESULT CSplitterWindowT::OnSize(WPARAM wParam, LPARAM lParam, BOOL& handled) {
    if (wParam != SIZE_MINIMIZED) {
        position_.Resize(GET_Y_LPARAM(lParam));
        UpdateLayout();
    }
    handled = FALSE;
    return 0;
}

// Only the bar shows between the panes; it takes the face colour of three-dimensional elements.
LRESULT CSplitterWindowT::OnPaint(WPARAM, LPARAM, BOOL&) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    const RECT client = ClientRect();
    const RECT bar = {client.left, position_.Position(), client.right,
                      position_.Position() + position_.Bar()};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_3DFACE));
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
    if (reinterpret_cast<HWND>(wParam) != m_hWnd || LOWORD(lParam) != HTCLIENT ||
        !OnBar(cursor.y)) {
        handled = FALSE;
        return 0;
    }
    SetCursor(LoadCursorA(nullptr, IDC_SIZENS));
    return TRUE;
}

LRESULT CSplitterWindowT::OnLeftButtonDown(WPARAM, LPARAM lParam, BOOL& handled) {
    const int y = GET_Y_LPARAM(lParam);
    if (!OnBar(y)) {
        handled = FALSE;
        return 0;
    }
    SetCapture(m_hWnd);
    dragging_ = true;
    grabOffset_ = y - position_.Position();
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
    const int wanted = GET_Y_LPARAM(lParam) - grabOffset_;
    if (fullDrag_) {
        SetSplitterPos(wanted);
        UpdateWindow(m_hWnd);
        return 0;
    }
    const RECT client = ClientRect();
    SplitterPosition moved = position_;
    moved.Set(wanted, client.bottom - client.top);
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
    const int dropped = outline_;
    ReleaseCapture();
    if (!fullDrag_) {
        SetSplitterPos(dropped);
    }
    return 0;
}

LRESULT CSplitterWindowT::OnLeftButtonDoubleClick(WPARAM, LPARAM lParam, BOOL& handled) {
    if (!OnBar(GET_Y_LPARAM(lParam))) {
        handled = FALSE;
        return 0;
    }
    const RECT client = ClientRect();
    SetSplitterPos((client.bottom - client.top - position_.Bar()) / 2);
    return 0;
}

// However the drag ends (button up, Esc, another window taking the mouse), its outline goes.
LRESULT CSplitterWindowT::OnCaptureChanged(WPARAM, LPARAM, BOOL& handled) {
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
        if (pane && GetWindowRect(pane, &place) && PtInRect(&place, cursor)) {
            lastActivePane_ = pane;
        }
    }
    handled = FALSE;
    return 0;
}

LRESULT CSplitterWindowT::OnSetFocus(WPARAM, LPARAM, BOOL& handled) {
    if (lastActivePane_ && IsWindow(lastActivePane_)) {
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

// Until a pane has been clicked the splitter holds the focus the frame passes on, so the frame's
// own keys (the arrow keys that page) would otherwise never reach it.
LRESULT CSplitterWindowT::OnKeyDown(WPARAM wParam, LPARAM lParam, BOOL&) {
    return SendMessageA(GetParent(m_hWnd), WM_KEYDOWN, wParam, lParam);
}
