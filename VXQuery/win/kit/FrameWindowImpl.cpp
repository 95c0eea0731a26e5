#include "FrameWindowImpl.h"

#include "AppModule.h"
#include "VXQuery/app/layout/FrameLayout.h"

#include <commctrl.h>

namespace {

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

// A bar that is shown takes its own height at its edge after it has placed itself.
int HeightOfBar(HWND bar) {
    if (bar == nullptr || !IsWindowVisible(bar)) {
        return 0;
    }
    SendMessageA(bar, WM_SIZE, 0, 0);
    RECT rect;
    GetWindowRect(bar, &rect);
    return Height(rect);
}

}  // namespace

const MessageRoute<CFrameWindowImpl> CFrameWindowImpl::Defaults[] = {
    {WM_SIZE, 0, &CFrameWindowImpl::OnSize},
    {WM_NOTIFY, RBN_AUTOSIZE, &CFrameWindowImpl::OnRebarAutoSize},
    {WM_DESTROY, 0, &CFrameWindowImpl::OnDestroy},
    {WM_SETFOCUS, 0, &CFrameWindowImpl::OnSetFocus},
    {WM_ERASEBKGND, 0, &CFrameWindowImpl::OnEraseBackground},
};

HWND CFrameWindowImpl::CreateFrame(const char* className, UINT titleId, UINT menuId, UINT iconId,
                                   DWORD style, DWORD exStyle) {
    const HINSTANCE instance = AppModule.GetResourceInstance();
    char title[256] = {};
    LoadStringA(instance, titleId, title, sizeof title);
    HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(menuId));
    const WindowClassInfo classInfo = {
        className, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), IDC_ARROW, iconId};
    HWND window =
        CreateKitWindow(classInfo, nullptr, DefaultWindowRect, title, style, exStyle, menu);
    if (window == nullptr && menu != nullptr) {
        DestroyMenu(menu);
    }
    return window;
}

void CFrameWindowImpl::UpdateLayout() {
    RECT client;
    GetClientRect(m_hWnd, &client);
    const LayoutRect area =
        ClientBetweenBars(LayoutRect{client.left, client.top, client.right, client.bottom},
                          HeightOfBar(m_hWndToolBar), HeightOfBar(m_hWndStatusBar));
    if (m_hWndClient) {
        SetWindowPos(m_hWndClient, nullptr, area.left, area.top, area.Width(), area.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CFrameWindowImpl::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                            LRESULT& result) {
    return RouteMessage(*this, Defaults, message, wParam, lParam, result);
}

// The layout goes on down the chain, so the message still reaches the default procedure.
LRESULT CFrameWindowImpl::OnSize(WPARAM wParam, LPARAM, BOOL& handled) {
    if (wParam != SIZE_MINIMIZED) {
        UpdateLayout();
    }
    handled = FALSE;
    return 0;
}

LRESULT CFrameWindowImpl::OnRebarAutoSize(WPARAM, LPARAM, BOOL& handled) {
    UpdateLayout();
    handled = FALSE;
    return 0;
}

// Only a top-level frame ends the program.
LRESULT CFrameWindowImpl::OnDestroy(WPARAM, LPARAM, BOOL& handled) {
    if ((GetWindowLongA(m_hWnd, GWL_STYLE) & (WS_CHILD | WS_POPUP)) == 0) {
        PostQuitMessage(1);
    }
    handled = FALSE;
    return 0;
}

LRESULT CFrameWindowImpl::OnSetFocus(WPARAM, LPARAM, BOOL& handled) {
    if (m_hWndClient && IsWindow(m_hWndClient)) {
        SetFocus(m_hWndClient);
    }
    handled = FALSE;
    return 0;
}

// The client window covers everything between the bars, so erasing underneath it would only
// flicker.
LRESULT CFrameWindowImpl::OnEraseBackground(WPARAM, LPARAM, BOOL& handled) {
    if (m_hWndClient == nullptr) {
        handled = FALSE;
        return 0;
    }
    return 1;
}
