/*
 * Keeps a scroll offset and a scrollable size for each axis and turns scroll bar, wheel, size and
 * paint messages into changes of them. Offset changes from messages go through ScrollTo, which
 * moves the pixels already drawn by the difference and then sets both scroll bars from x_ and y_.
 * Painting shifts the viewport origin by minus the offset, so the derived DoPaint draws in logical
 * units.
 */
#include "ScrollWindowImpl.h"

#include <windowsx.h>

namespace {

// Folds the scroll bar codes into requests: dragging and dropping the thumb both become Thumb, and
// codes such as SB_ENDSCROLL become Other.
ScrollRequest RequestOf(WORD code) {
    switch (code) {
        case SB_LINEUP:
            return ScrollRequest::LineBack;
        case SB_LINEDOWN:
            return ScrollRequest::LineForward;
        case SB_PAGEUP:
            return ScrollRequest::PageBack;
        case SB_PAGEDOWN:
            return ScrollRequest::PageForward;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            return ScrollRequest::Thumb;
        case SB_TOP:
            return ScrollRequest::Start;
        case SB_BOTTOM:
            return ScrollRequest::End;
        default:
            return ScrollRequest::Other;
    }
}

// The range is 0 to total minus 1 with a page of client. For a total of 1000 and a client of 300,
// the system lets the position run from 0 to 700.
void SetBar(HWND window, int bar, const ScrollAxis& axis) {
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = axis.total - 1;
    info.nPage = static_cast<UINT>(axis.client);
    info.nPos = axis.offset;
    SetScrollInfo(window, bar, &info, TRUE);
}

}  // namespace

const MessageRoute<CScrollWindowImpl> CScrollWindowImpl::Routes[] = {
    {WM_SIZE, 0, &CScrollWindowImpl::OnSize},
    {WM_PAINT, 0, &CScrollWindowImpl::OnPaint},
    {WM_PRINTCLIENT, 0, &CScrollWindowImpl::OnPrintClient},
    {WM_SETTINGCHANGE, 0, &CScrollWindowImpl::OnSettingChange},
    {WM_VSCROLL, 0, &CScrollWindowImpl::OnVerticalScroll},
    {WM_HSCROLL, 0, &CScrollWindowImpl::OnHorizontalScroll},
    {WM_MOUSEWHEEL, 0, &CScrollWindowImpl::OnMouseWheel},
    {WM_MOUSEHWHEEL, 0, &CScrollWindowImpl::OnMouseHorizontalWheel},
};

HWND CScrollWindowImpl::CreateScrollWindow(const char* className, UINT classStyle, HWND parent,
                                           DWORD style, DWORD exStyle) {
    const WindowClassInfo classInfo = {className, classStyle,
                                       reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), IDC_ARROW, 0};
    return CreateKitWindow(classInfo, parent, RECT{0, 0, 0, 0}, nullptr, style, exStyle, nullptr);
}

BOOL CScrollWindowImpl::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                             LRESULT& result) {
    return RouteMessage(*this, Routes, message, wParam, lParam, result);
}

// Moves what is drawn by the change of offset and lets the system invalidate and erase what comes
// into view.
void CScrollWindowImpl::ScrollTo(int x, int y) {
    // Positive deltas move the picture right or down. Going from offset 0 to 40 gives a dx of -40,
    // so the drawn content moves 40 pixels left; SW_SCROLLCHILDREN moves child windows with it.
    const int dx = x_.offset - x;
    const int dy = y_.offset - y;
    x_.offset = x;
    y_.offset = y;
    if (m_hWnd && (dx != 0 || dy != 0)) {
        ScrollWindowEx(m_hWnd, dx, dy, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
        UpdateScrollBars();
    }
}

void CScrollWindowImpl::UpdateScrollBars() {
    if (m_hWnd) {
        SetBar(m_hWnd, SB_HORZ, x_);
        SetBar(m_hWnd, SB_VERT, y_);
    }
}

void CScrollWindowImpl::SetScrollOffset(int x, int y, bool redraw) {
    if (redraw) {
        ScrollTo(ClampedOffset(x_, x), ClampedOffset(y_, y));
        return;
    }
    x_.offset = ClampedOffset(x_, x);
    y_.offset = ClampedOffset(y_, y);
    UpdateScrollBars();
}

void CScrollWindowImpl::SetScrollSize(int cx, int cy, bool redraw, bool resetOffset) {
    SetScrollTotal(x_, cx, resetOffset);
    SetScrollTotal(y_, cy, resetOffset);
    UpdateScrollBars();
    if (redraw && m_hWnd) {
        InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

void CScrollWindowImpl::ResetScroll(int cx, int cy) {
    // The offset is zeroed without scrolling first, since the next call invalidates the whole
    // window anyway.
    SetScrollOffset(0, 0, false);
    SetScrollSize(cx, cy, true, true);
}

void CScrollWindowImpl::ScrollToShow(const RECT& shown) {
    SetScrollOffset(OffsetShowing(x_, shown.left, shown.right),
                    OffsetShowing(y_, shown.top, shown.bottom), true);
}

// The scroll bars may come or go with the new size, which sends another WM_SIZE; the bars are
// therefore set last.
LRESULT CScrollWindowImpl::OnSize(WPARAM, LPARAM lParam, BOOL& handled) {
    // Works on copies so that x_ and y_ keep their old offsets. Whatever offsets SetScrollClient
    // leaves in the copies are then reached through ScrollTo, which scrolls by the difference.
    ScrollAxis x = x_;
    ScrollAxis y = y_;
    SetScrollClient(x, GET_X_LPARAM(lParam));
    SetScrollClient(y, GET_Y_LPARAM(lParam));
    x_.client = x.client;
    y_.client = y.client;
    ScrollTo(x.offset, y.offset);
    // ScrollTo sets the bars only when an offset changed, so they are set again here for the new
    // page size.
    UpdateScrollBars();
    handled = FALSE;
    return 0;
}

LRESULT CScrollWindowImpl::OnPaint(WPARAM, LPARAM, BOOL&) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hWnd, &paint);
    // The logical point at the offset lands at the client's top-left corner: with offset (0, 100),
    // logical y 100 is drawn at device y 0.
    SetViewportOrgEx(dc, -x_.offset, -y_.offset, nullptr);
    DoPaint(dc);
    EndPaint(m_hWnd, &paint);
    DidPaint();
    return 0;
}

LRESULT CScrollWindowImpl::OnPrintClient(WPARAM wParam, LPARAM, BOOL&) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    POINT previous;
    // The caller owns this device context, so its previous origin is put back after drawing.
    SetViewportOrgEx(dc, -x_.offset, -y_.offset, &previous);
    DoPaint(dc);
    SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    DidPaint();
    return 0;
}

void CScrollWindowImpl::ReadWheelSettings() {
    // Until the first WM_SETTINGCHANGE the wheel settings keep their initial values.
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &wheelLines_, 0);
    SystemParametersInfoA(SPI_GETWHEELSCROLLCHARS, 0, &wheelCharacters_, 0);
}

LRESULT CScrollWindowImpl::OnSettingChange(WPARAM, LPARAM, BOOL& handled) {
    ReadWheelSettings();
    handled = FALSE;
    return 0;
}

void CScrollWindowImpl::ScrollBy(int bar, ScrollAxis& axis, WORD code) {
    int thumb = 0;
    // The thumb position is read through SIF_TRACKPOS, which gives the full 32-bit tracking
    // position rather than the 16 bits carried in the message.
    if (RequestOf(code) == ScrollRequest::Thumb) {
        SCROLLINFO info = {};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(m_hWnd, bar, &info);
        thumb = info.nTrackPos;
    }
    const int offset = ScrolledOffset(axis, RequestOf(code), thumb);
    // Only the axis passed in takes the new offset; for y_ the call becomes ScrollTo(x_.offset,
    // offset).
    ScrollTo(&axis == &x_ ? offset : x_.offset, &axis == &y_ ? offset : y_.offset);
}

LRESULT CScrollWindowImpl::OnVerticalScroll(WPARAM wParam, LPARAM, BOOL&) {
    ScrollBy(SB_VERT, y_, LOWORD(wParam));
    return 0;
}

LRESULT CScrollWindowImpl::OnHorizontalScroll(WPARAM wParam, LPARAM, BOOL&) {
    ScrollBy(SB_HORZ, x_, LOWORD(wParam));
    return 0;
}

LRESULT CScrollWindowImpl::OnMouseWheel(WPARAM wParam, LPARAM, BOOL&) {
    const WheelMove move =
        TakeWheelMove(carriedDelta_, GET_WHEEL_DELTA_WPARAM(wParam), wheelLines_);
    // The vertical wheel scrolls the vertical axis when WheelScrollsVertically allows it for y_'s
    // total and client extents, and the horizontal axis otherwise.
    if (WheelScrollsVertically(y_.total, y_.client)) {
        ScrollTo(x_.offset, WheelOffset(y_, move, false));
    } else {
        ScrollTo(WheelOffset(x_, move, false), y_.offset);
    }
    return 0;
}

LRESULT CScrollWindowImpl::OnMouseHorizontalWheel(WPARAM wParam, LPARAM, BOOL&) {
    // The tilt wheel has its own carried delta and uses the characters-per-notch setting, so its
    // input stays apart from the vertical wheel's.
    const WheelMove move =
        TakeWheelMove(carriedHorizontalDelta_, GET_WHEEL_DELTA_WPARAM(wParam), wheelCharacters_);
    ScrollTo(WheelOffset(x_, move, true), y_.offset);
    return 0;
}
