#include "FrameWindowImpl.h"

#include "AppModule.h"

#include <commctrl.h>

namespace {

void RegisterFrameClass(const char* className, HINSTANCE instance, UINT iconId) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExA(instance, className, &windowClass)) {
        return;
    }
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = CWindowImplBase::WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(iconId), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageA(instance, MAKEINTRESOURCEA(iconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = className;
    RegisterClassExA(&windowClass);
}

int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

}  // namespace

HWND CFrameWindowImpl::CreateFrame(const char* className, UINT titleId, UINT menuId, UINT iconId,
                                   DWORD style, DWORD exStyle) {
    const HINSTANCE instance = AppModule.GetResourceInstance();
    RegisterFrameClass(className, instance, iconId);

    char title[256] = {};
    LoadStringA(instance, titleId, title, sizeof title);
    HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(menuId));
    HWND window = CreateWindowExA(exStyle, className, title, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, nullptr, menu, instance, this);
    if (window == nullptr && menu != nullptr) {
        DestroyMenu(menu);
    }
    return window;
}

void CFrameWindowImpl::UpdateLayout() {
    RECT client;
    GetClientRect(m_hWnd, &client);
    if (m_hWndToolBar && IsWindowVisible(m_hWndToolBar)) {
        SendMessageA(m_hWndToolBar, WM_SIZE, 0, 0);
        RECT bar;
        GetWindowRect(m_hWndToolBar, &bar);
        client.top += Height(bar);
    }
    if (m_hWndStatusBar && IsWindowVisible(m_hWndStatusBar)) {
        SendMessageA(m_hWndStatusBar, WM_SIZE, 0, 0);
        RECT bar;
        GetWindowRect(m_hWndStatusBar, &bar);
        client.bottom -= Height(bar);
    }
    if (m_hWndClient) {
        SetWindowPos(m_hWndClient, nullptr, client.left, client.top, client.right - client.left,
                     client.bottom - client.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CFrameWindowImpl::ProcessFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                           LRESULT& result) {
    switch (message) {
        case WM_SIZE:
            if (wParam != SIZE_MINIMIZED) {
                UpdateLayout();
            }
            return FALSE;
        case WM_NOTIFY:
            if (reinterpret_cast<NMHDR*>(lParam)->code == RBN_AUTOSIZE) {
                UpdateLayout();
            }
            return FALSE;
        case WM_DESTROY:
            if ((GetWindowLongA(window, GWL_STYLE) & (WS_CHILD | WS_POPUP)) == 0) {
                PostQuitMessage(1);
            }
            return FALSE;
        case WM_SETFOCUS:
            if (m_hWndClient && IsWindow(m_hWndClient)) {
                SetFocus(m_hWndClient);
            }
            return FALSE;
        case WM_ERASEBKGND:
            if (m_hWndClient) {
                result = 1;
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}
