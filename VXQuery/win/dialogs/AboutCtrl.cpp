#include "AboutCtrl.h"

#include "RunningWindowsVersion.h"
#include "VXQuery/app/AboutText.h"
#include "vxshared/TraceLog.h"

// IDCANCEL has no row, so Esc and the close box leave the dialog open: OK is the way out.
const MessageRoute<AboutCtrl> AboutCtrl::Routes[] = {
    {WM_INITDIALOG, 0, &AboutCtrl::OnInitDialog},
    {WM_COMMAND, IDOK, &AboutCtrl::OnOk},
};

BOOL AboutCtrl::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                     LRESULT& result) {
    return RouteMessage(*this, Routes, message, wParam, lParam, result);
}

LRESULT AboutCtrl::OnInitDialog(WPARAM, LPARAM, BOOL&) {
    const std::string text = AboutText(RunningWindowsVersion(), TraceFilePath());
    SetDlgItemTextA(m_hWnd, IDC_ABOUT_TEXT, text.c_str());
    return TRUE;
}

LRESULT AboutCtrl::OnOk(WPARAM, LPARAM, BOOL&) {
    EndDialog(IDOK);
    return 0;
}
