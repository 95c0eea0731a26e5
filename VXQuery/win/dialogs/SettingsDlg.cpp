#include "SettingsDlg.h"

#include "VXQuery/store/RecordedUsers.h"
#include "VXQuery/win/ShellState.h"
#include "vxshared/TraceLog.h"

#include <utility>

namespace {

const char Module[] = "SettingsDlg";

}  // namespace

// IDCANCEL has no row, so Esc and the close box leave the dialog open: OK is the way out.
const MessageRoute<SettingsDlg> SettingsDlg::Routes[] = {
    {WM_INITDIALOG, 0, &SettingsDlg::OnInitDialog},
    {WM_COMMAND, IDOK, &SettingsDlg::OnOk},
    {WM_COMMAND, IDC_USER_BUTTON, &SettingsDlg::OnUserButton},
};

SettingsDlg::SettingsDlg(Store store) : store_(std::move(store)) {}

BOOL SettingsDlg::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT& result) {
    return RouteMessage(*this, Routes, message, wParam, lParam, result);
}

// The list may have changed since start-up (another viewer adds or removes the same account), so
// the ID found now is kept: it is the row a Delete must remove.
LRESULT SettingsDlg::OnInitDialog(WPARAM, LPARAM, BOOL&) {
    CurrentUserRecordId = LookUpRecordedUser(store_, CurrentUserName);
    ShowState(CurrentUserRecordId > 0);
    return TRUE;
}

LRESULT SettingsDlg::OnOk(WPARAM, LPARAM, BOOL&) {
    EndDialog(IDOK);
    return 0;
}

// Whatever the press did, the dialog then shows what the store holds: a delete the store refused
// leaves the user listed, and one that found no row of this account (removed, and its ID perhaps
// given to another account, by another viewer meanwhile) leaves it not listed. A removal keeps
// CurrentUserRecordId until the account is found listed again; an add refused because another
// viewer listed the account meanwhile finds that row, which a Delete then removes.
LRESULT SettingsDlg::OnUserButton(WPARAM, LPARAM, BOOL&) {
    HWND button = GetDlgItem(m_hWnd, IDC_USER_BUTTON);
    EnableWindow(button, FALSE);
    bool listedAfter = false;
    if (listed_) {
        listedAfter = !RemoveRecordedUser(store_, CurrentUserRecordId, CurrentUserName);
    } else {
        CurrentUserRecordId = AddRecordedUser(store_, CurrentUserName);
        listedAfter = CurrentUserRecordId > 0;
    }
    ShowStoredState(listedAfter);
    EnableWindow(button, TRUE);
    return 0;
}

// A look-up that fails (reported) cannot tell; the state the press itself left is shown then.
void SettingsDlg::ShowStoredState(bool listedIfUnknown) {
    const std::optional<std::int64_t> found = FindRecordedUser(store_, CurrentUserName);
    if (!found) {
        ShowState(listedIfUnknown);
        return;
    }
    if (*found > 0) {
        CurrentUserRecordId = *found;
    }
    ShowState(*found > 0);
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
