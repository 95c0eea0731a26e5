#include "VXScroll.h"

#include "ShellState.h"
#include "VXQuery/geometry/Rect_win.h"
#include "VXQuery/res/resource.h"
#include "kit/AppModule.h"
#include "paint/TimelinePainter.h"
#include "vxshared/HandleOwners_win.h"

namespace {

const DWORD ViewStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

}  // namespace

const MessageRoute<VXScroll> VXScroll::Routes[] = {
    {WM_RBUTTONDOWN, 0, &VXScroll::OnRightButtonDown},
    {WM_KEYDOWN, 0, &VXScroll::OnKeyDown},
    {WM_MOUSEWHEEL, 0, &VXScroll::OnMouseWheel},
};

VXScroll::VXScroll(TimelineSession& shown) : shown_(shown) {}

HWND VXScroll::Create(HWND parent) {
    return CreateScrollWindow("VXScroll", CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, parent, ViewStyle,
                              WS_EX_CLIENTEDGE);
}

BOOL VXScroll::ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    LRESULT& result) {
    return RouteMessage(*this, Routes, message, wParam, lParam, result) ||
           CScrollWindowImpl::ProcessWindowMessage(window, message, wParam, lParam, result);
}

// The bars whose selection changed are repainted and the frame hears of the selection; a hit bar
// opens the menu at the click, owned by the main frame, which carries out the chosen command for
// the selected run.
LRESULT VXScroll::OnRightButtonDown(WPARAM, LPARAM lParam, BOOL&) {
    const ViewPoint client = ClientPointOf(static_cast<std::uint32_t>(lParam));
    const POINT offset = ScrollOffset();
    const RightClick click = SelectBarAt(shown_, client, ViewPoint{offset.x, offset.y});
    for (const Rect& bar : click.repaint) {
        const RECT rect = ToWinRect(bar);
        InvalidateRect(m_hWnd, &rect, TRUE);
    }
    SendMessageA(MainWindowHandle, BarSelectedMessage, 0, 0);
    if (click.opensMenu) {
        OpenContextMenu(client);
    }
    return 1;
}

void VXScroll::SelectRun(std::int32_t runId) {
    if (!shown_.IsReady()) {
        return;
    }
    const auto bar = shown_.layout.bars.find(runId);
    if (bar == shown_.layout.bars.end()) {
        return;
    }
    shown_.selectedProcess = runId;
    InvalidateRect(m_hWnd, nullptr, TRUE);
    const Rect& place = bar->second;
    ScrollToShow(ToWinRect(place));
}

void VXScroll::OpenContextMenu(ViewPoint client) const {
    const OwnedMenu menu(
        LoadMenuA(AppModule.GetResourceInstance(), MAKEINTRESOURCEA(IDR_TIMELINE_MENU)));
    POINT screen = {client.x, client.y};
    ClientToScreen(m_hWnd, &screen);
    TrackPopupMenu(menu ? GetSubMenu(menu.get(), 0) : nullptr, 0, screen.x, screen.y, 0,
                   MainWindowHandle, nullptr);
}

// Every key that reaches the view is answered with this box and goes no further.
LRESULT VXScroll::OnKeyDown(WPARAM, LPARAM, BOOL&) {
    MessageBoxA(MainWindowHandle, "Hit key", "Key", MB_OK);
    return 1;
}

// With Ctrl held the wheel zooms, a notch a level, up zooming in; the frame carries it out as the
// menu's command. Without Ctrl it scrolls.
LRESULT VXScroll::OnMouseWheel(WPARAM wParam, LPARAM, BOOL& handled) {
    if ((GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL) == 0) {
        handled = FALSE;
        return 0;
    }
    const WORD command = GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? ID_ZOOM_IN : ID_ZOOM_OUT;
    PostMessageA(MainWindowHandle, WM_COMMAND, command, 0);
    return 0;
}

void VXScroll::DoPaint(HDC dc) {
    PaintTimeline(dc, shown_);
}
