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
const DWORD BarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
const DWORD CommandBarStyle =
    BarStyle | TBSTYLE_LIST | TBSTYLE_FLAT | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;
const DWORD StatusBarStyle = BarStyle | SBARS_SIZEGRIP;
const DWORD ToolBarStyle =
    BarStyle | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;
const DWORD ReBarStyle = BarStyle | RBS_VARHEIGHT | RBS_BANDBORDERS | RBS_AUTOSIZE | CCS_NODIVIDER;
// The date box: 16 characters of the GUI font wide, its list 16 lines high.
const int DateBoxWidth = 16;
const int DateBoxLines = 16;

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
           CFrameWindowImpl::ProcessWindowMessage(window, message, wParam, lParam, result) ||
           ProcessHelperMessage(window, message, wParam, lParam, result);
}

// The bars in the order start-up builds them. The frame's own menu goes only once the command bar
// has taken it over; a rebar that cannot be made leaves the bars where they were created.
void CMainFrame::CreateBars() {
    if (commandBar_.Create(m_hWnd, CommandBarStyle) && commandBar_.AttachMenu(GetMenu(m_hWnd))) {
        commandBar_.LoadImages(IDR_MAINFRAME);
        SetMenu(m_hWnd, nullptr);
    }
    m_hWndStatusBar = CreateStatusWindowA(StatusBarStyle, "", m_hWnd, ATL_IDW_STATUS_BAR);
    MainWindowHandle = m_hWnd;
    HWND toolbar = CreateSimpleToolBarCtrl(m_hWnd, IDR_MAINFRAME, ToolBarStyle, ATL_IDW_TOOLBAR);
    m_hWndToolBar = CreateSimpleReBarCtrl(m_hWnd, ReBarStyle, ATL_IDW_TOOLBAR);
    AddSimpleReBarBand(m_hWndToolBar, commandBar_.m_hWnd, false);
    AddSimpleReBarBand(m_hWndToolBar, toolbar, true);
    DateBox = CreateToolbarComboBox(toolbar, ID_DATE_BOX, DateBoxWidth, DateBoxLines, CBS_DROPDOWN);
    StatusBarHandle = m_hWndStatusBar;
}

LRESULT CMainFrame::OnCreate(WPARAM, LPARAM, BOOL&) {
    CreateBars();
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
