#include "SettingsDlg.h"

#include "VXQuery/store/RecordedUsers.h"
#include "VXQuery/win/ShellState.h"
#include "vxshared/TraceLog.h"

namespace {

const char Module[] = "SettingsDlg";

}  // namespace

// IDCANCEL has no row, so Esc and the close box leave the dialog open: OK is the way out.
const MessageRoute<SettingsDlg> SettingsDlg::Routes[] = {
    {WM_INITDIALOG, 0, &SettingsDlg::OnInitDialog},
    {WM_COMMAND, IDOK, &SettingsDlg::OnOk},
    {WM_COMMAND, IDC_USER_BUTTON, &SettingsDlg::OnUserButton},
};

BOOL SettingsDlg::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT& result) {
    return RouteMessage(*this, Routes, message, wParam, lParam, result);
}

// The list may have changed since start-up (another viewer adds or removes the same account), so
// the ID found now is kept: it is the row a Delete must remove.
LRESULT SettingsDlg::OnInitDialog(WPARAM, LPARAM, BOOL&) {
    CurrentUserRecordId = LookUpRecordedUser(CurrentUserName);
    ShowState(CurrentUserRecordId > 0);
    return TRUE;
}

LRESULT SettingsDlg::OnOk(WPARAM, LPARAM, BOOL&) {
    EndDialog(IDOK);
    return 0;
}

// A removal keeps CurrentUserRecordId until the next add replaces it. An add refused because the
// account was listed elsewhere since the dialog opened leaves no new ID; the row that is there is
// looked up instead, so the dialog shows what the store holds and a Delete removes that row.
LRESULT SettingsDlg::OnUserButton(WPARAM, LPARAM, BOOL&) {
    if (listed_) {
        RemoveRecordedUser(CurrentUserRecordId);
        ShowState(false);
        return 0;
    }
    HWND button = GetDlgItem(m_hWnd, IDC_USER_BUTTON);
    EnableWindow(button, FALSE);
    CurrentUserRecordId = AddRecordedUser(CurrentUserName);
    if (CurrentUserRecordId == 0) {
        CurrentUserRecordId = LookUpRecordedUser(CurrentUserName);
    }
    ShowState(CurrentUserRecordId > 0);
    EnableWindow(button, TRUE);
    return 0;
}

void SettingsDlg::ShowState(bool listed) {
    listed_ = listed;
    SetDlgItemTextA(m_hWnd, IDC_USER_BUTTON, listed ? "Delete" : "Create");
    if (!listed) {
        SetDlgItemTextA(m_hWnd, IDC_USER_TEXT, "Not a VX user.");
    } else if (!SetDlgItemTextA(m_hWnd, IDC_USER_TEXT, CurrentUserName.c_str())) {
        WriteTrace(LastErrorText(), __LINE__, Module);
    }
}
