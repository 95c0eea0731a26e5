#include "MainFrame.h"

#include "ShellState.h"
#include "VXQuery/res/resource.h"
#include "VXQuery/store/RecordedUsers.h"
#include "dialogs/AboutCtrl.h"
#include "dialogs/KeyCtrl.h"
#include "dialogs/SettingsDlg.h"
#include "kit/AppModule.h"
#include "vxshared/Identity.h"

#include <commctrl.h>
#include <gdiplus.h>

namespace {

const DWORD FrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
const DWORD FrameExStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
const DWORD StatusBarStyle =
    WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | SBARS_SIZEGRIP;

}  // namespace

// A handler that clears "handled" lets the message go on to the frame's defaults and then to the
// default window procedure.
const MessageRoute<CMainFrame> CMainFrame::Routes[] = {
    {WM_CREATE, 0, &CMainFrame::OnCreate},
    {WM_DESTROY, 0, &CMainFrame::OnDestroy},
    {WM_COMMAND, ID_APP_EXIT, &CMainFrame::OnExit},
    {WM_COMMAND, ID_USER, &CMainFrame::OnUser},
    {WM_COMMAND, ID_KEY, &CMainFrame::OnKey},
    {WM_COMMAND, ID_APP_ABOUT, &CMainFrame::OnAbout},
};

HWND CMainFrame::Create() {
    HWND window = CreateFrame("VexlogFrame", IDR_MAINFRAME, IDR_MAINFRAME, IDR_MAINFRAME,
                              FrameStyle, FrameExStyle);
    if (window) {
        m_hAccel =
            LoadAcceleratorsA(AppModule.GetResourceInstance(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    }
    return window;
}

BOOL CMainFrame::PreTranslateMessage(MSG* message) {
    return m_hAccel && TranslateAcceleratorA(m_hWnd, m_hAccel, message);
}

BOOL CMainFrame::ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT& result) {
    return RouteMessage(*this, Routes, message, wParam, lParam, result) ||
           CFrameWindowImpl::ProcessWindowMessage(window, message, wParam, lParam, result);
}

LRESULT CMainFrame::OnCreate(WPARAM, LPARAM, BOOL&) {
    m_hWndStatusBar = CreateStatusWindowA(StatusBarStyle, "", m_hWnd, ATL_IDW_STATUS_BAR);
    MainWindowHandle = m_hWnd;
    StatusBarHandle = m_hWndStatusBar;
    UserOfProcess(CurrentProcess(), CurrentUserName);
    CurrentUserRecordId = LookUpRecordedUser(CurrentUserName);
    AppModule.GetMessageLoop()->AddMessageFilter(this);

    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr);
    return 0;
}

LRESULT CMainFrame::OnDestroy(WPARAM, LPARAM, BOOL& handled) {
    Gdiplus::GdiplusShutdown(gdiplusToken_);
    AppModule.GetMessageLoop()->RemoveMessageFilter(this);
    handled = FALSE;
    return 1;
}

LRESULT CMainFrame::OnExit(WPARAM, LPARAM, BOOL&) {
    PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    return 0;
}

// The dialogs are owned by the active window, which is the frame whenever its menu is used.
LRESULT CMainFrame::OnUser(WPARAM, LPARAM, BOOL&) {
    SettingsDlg().DoModal(GetActiveWindow(), 0);
    return 0;
}

LRESULT CMainFrame::OnKey(WPARAM, LPARAM, BOOL&) {
    KeyCtrl().DoModal(GetActiveWindow(), 0);
    return 0;
}

LRESULT CMainFrame::OnAbout(WPARAM, LPARAM, BOOL&) {
    AboutCtrl().DoModal(GetActiveWindow(), 0);
    return 0;
}
