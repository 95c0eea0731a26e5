#include "FrameWindowImpl.h"

#include "AppModule.h"
#include "VXQuery/geometry/FrameLayout.h"
#include "VXQuery/geometry/Rect_win.h"
#include "vxshared/HandleOwners_win.h"

#include <commctrl.h>

#include <string>

namespace {

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

// A bar that is shown takes its own height at its edge, after it has placed itself when resize is
// set.
int HeightOfBar(HWND bar, bool resize) {
    if (bar == nullptr || !IsWindowVisible(bar)) {
        return 0;
    }
    if (resize) {
        SendMessageA(bar, WM_SIZE, 0, 0);
    }
    RECT rect;
    GetWindowRect(bar, &rect);
    return Height(rect);
}

std::string ResourceString(UINT id) {
    char text[256] = {};
    const int length = LoadStringA(AppModule.GetResourceInstance(), id, text, sizeof text);
    return std::string(text, length > 0 ? length : 0);
}

// A command's string holds its menu prompt and, after a line feed, its tooltip.
std::string PromptOf(UINT id) {
    const std::string text = ResourceString(id);
    return text.substr(0, text.find('\n'));
}

std::string TooltipOf(UINT id) {
    const std::string text = ResourceString(id);
    const std::size_t lineFeed = text.find('\n');
    return lineFeed == std::string::npos ? std::string() : text.substr(lineFeed + 1);
}

// What a button is called in a menu: its own text, or else its command's prompt.
std::string ButtonLabel(HWND toolbar, const TBBUTTON& button) {
    char text[256] = {};
    const LRESULT length =
        SendMessageA(toolbar, TB_GETBUTTONTEXTA, button.idCommand, reinterpret_cast<LPARAM>(text));
    return length > 0 ? std::string(text) : PromptOf(button.idCommand);
}

// The buttons of toolbar that its band cuts off, as menu items: a button that carries a pop-up
// in its data (a command bar's) as that pop-up, a separator only between items.
OwnedMenu HiddenButtonsMenu(HWND toolbar) {
    OwnedMenu menu(CreatePopupMenu());
    RECT visible = {};
    GetClientRect(toolbar, &visible);
    const auto count = static_cast<int>(SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        TBBUTTON button = {};
        RECT rect = {};
        SendMessageA(toolbar, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button));
        SendMessageA(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect));
        if (rect.right <= visible.right || (button.fsState & TBSTATE_HIDDEN)) {
            continue;
        }
        if (button.fsStyle & BTNS_SEP) {
            if (GetMenuItemCount(menu.get()) > 0) {
                AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
            }
            continue;
        }
        const UINT state = (button.fsState & TBSTATE_ENABLED) ? MF_ENABLED : MF_GRAYED;
        const auto popup = reinterpret_cast<HMENU>(button.dwData);
        const std::string label = ButtonLabel(toolbar, button);
        if (popup && IsMenu(popup)) {
            AppendMenuA(menu.get(), MF_POPUP | state, reinterpret_cast<UINT_PTR>(popup),
                        label.c_str());
        } else {
            AppendMenuA(menu.get(), MF_STRING | state, button.idCommand, label.c_str());
        }
    }
    return menu;
}

// Takes the borrowed pop-ups out of menu before it is destroyed, which would destroy them too.
void ReleasePopups(HMENU menu) {
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
        if (GetSubMenu(menu, position)) {
            RemoveMenu(menu, position, MF_BYPOSITION);
        }
    }
}

}  // namespace

const MessageRoute<CFrameWindowImpl> CFrameWindowImpl::Defaults[] = {
    {WM_SIZE, 0, &CFrameWindowImpl::OnSize},
    {WM_NOTIFY, RBN_AUTOSIZE, &CFrameWindowImpl::OnRebarAutoSize},
    {WM_DESTROY, 0, &CFrameWindowImpl::OnDestroy},
    {WM_SETFOCUS, 0, &CFrameWindowImpl::OnSetFocus},
    {WM_ERASEBKGND, 0, &CFrameWindowImpl::OnEraseBackground},
    {WM_NOTIFY, TTN_GETDISPINFOA, &CFrameWindowImpl::OnToolTipTextA},
    {WM_NOTIFY, TTN_GETDISPINFOW, &CFrameWindowImpl::OnToolTipTextW},
    {WM_MENUSELECT, 0, &CFrameWindowImpl::OnMenuSelect},
    {WM_NOTIFY, RBN_CHEVRONPUSHED, &CFrameWindowImpl::OnChevronPushed},
};

HWND CFrameWindowImpl::CreateFrame(const char* className, UINT titleId, UINT menuId, UINT iconId,
                                   DWORD style, DWORD exStyle) {
    const HINSTANCE instance = AppModule.GetResourceInstance();
    char title[256] = {};
    LoadStringA(instance, titleId, title, sizeof title);
    OwnedMenu menu(LoadMenuA(instance, MAKEINTRESOURCEA(menuId)));
    const WindowClassInfo classInfo = {
        className, CS_DBLCLKS, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), IDC_ARROW, iconId};
    HWND window =
        CreateKitWindow(classInfo, nullptr, DefaultWindowRect, title, style, exStyle, menu.get());
    if (window != nullptr) {
        menu.release();  // the window destroys its menu with itself
    }
    return window;
}

void CFrameWindowImpl::UpdateLayout(bool resizeBars) {
    RECT client;
    GetClientRect(m_hWnd, &client);
    const Rect area = ClientBetweenBars(FromWinRect(client), HeightOfBar(m_hWndToolBar, resizeBars),
                                        HeightOfBar(m_hWndStatusBar, resizeBars));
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

// The rebar has just sized itself; resizing it again here would make it report again, without end.
LRESULT CFrameWindowImpl::OnRebarAutoSize(WPARAM, LPARAM, BOOL& handled) {
    UpdateLayout(false);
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

// Tooltips ask by button ID; a tool known by its window handle is not a button of ours.
LRESULT CFrameWindowImpl::OnToolTipTextA(WPARAM, LPARAM lParam, BOOL& handled) {
    auto* request = reinterpret_cast<NMTTDISPINFOA*>(lParam);
    if (request->uFlags & TTF_IDISHWND) {
        handled = FALSE;
        return 0;
    }
    const std::string tip = TooltipOf(static_cast<UINT>(request->hdr.idFrom));
    lstrcpynA(request->szText, tip.c_str(), sizeof request->szText);
    request->lpszText = request->szText;
    request->hinst = nullptr;
    return 0;
}

LRESULT CFrameWindowImpl::OnToolTipTextW(WPARAM, LPARAM lParam, BOOL& handled) {
    auto* request = reinterpret_cast<NMTTDISPINFOW*>(lParam);
    if (request->uFlags & TTF_IDISHWND) {
        handled = FALSE;
        return 0;
    }
    const std::string tip = TooltipOf(static_cast<UINT>(request->hdr.idFrom));
    request->szText[0] = L'\0';
    MultiByteToWideChar(CP_ACP, 0, tip.c_str(), -1, request->szText,
                        sizeof request->szText / sizeof request->szText[0]);
    request->szText[sizeof request->szText / sizeof request->szText[0] - 1] = L'\0';
    request->lpszText = request->szText;
    request->hinst = nullptr;
    return 0;
}

// While a menu is open the status bar shows the prompt of the selected item in simple mode; a
// menu that closes (flags 0xFFFF and no menu) gives the bar its own text back.
LRESULT CFrameWindowImpl::OnMenuSelect(WPARAM wParam, LPARAM lParam, BOOL& handled) {
    if (m_hWndStatusBar == nullptr) {
        handled = FALSE;
        return 0;
    }
    const UINT flags = HIWORD(wParam);
    if (flags == 0xFFFF && lParam == 0) {
        SendMessageA(m_hWndStatusBar, SB_SIMPLE, FALSE, 0);
        return 0;
    }
    const std::string prompt =
        (flags & (MF_POPUP | MF_SEPARATOR)) ? std::string() : PromptOf(LOWORD(wParam));
    SendMessageA(m_hWndStatusBar, SB_SIMPLE, TRUE, 0);
    SendMessageA(m_hWndStatusBar, SB_SETTEXTA, SB_SIMPLEID | SBT_NOBORDERS,
                 reinterpret_cast<LPARAM>(prompt.c_str()));
    return 0;
}

LRESULT CFrameWindowImpl::OnChevronPushed(WPARAM, LPARAM lParam, BOOL&) {
    const auto* chevron = reinterpret_cast<const NMREBARCHEVRON*>(lParam);
    REBARBANDINFOA band = {};
    band.cbSize = sizeof band;
    band.fMask = RBBIM_CHILD;
    SendMessageA(chevron->hdr.hwndFrom, RB_GETBANDINFOA, chevron->uBand,
                 reinterpret_cast<LPARAM>(&band));
    if (band.hwndChild == nullptr) {
        return 0;
    }
    OwnedMenu menu = HiddenButtonsMenu(band.hwndChild);
    if (menu && GetMenuItemCount(menu.get()) > 0) {
        RECT at = chevron->rc;
        MapWindowPoints(chevron->hdr.hwndFrom, nullptr, reinterpret_cast<POINT*>(&at), 2);
        TPMPARAMS exclude = {sizeof exclude, at};
        TrackPopupMenuEx(menu.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_VERTICAL,
                         at.left, at.bottom, m_hWnd, &exclude);
        ReleasePopups(menu.get());
    }
    return 0;
}
