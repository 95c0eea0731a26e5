/*
 * The Find dialog is created from its template on the first Show and only shown or hidden after
 * that, so its window, text and check box last until the owner ends. On creation it is placed by
 * DialogHome. Its buttons reach the handlers through Routes. The handlers read the edit text and
 * the check box from the controls each time and pass them to the Actions the frame gave.
 * StepAsideFrom keeps the shown dialog off a found rectangle within the monitor's work area.
 * TranslateDialogMessage has to be called from the message loop, because a modeless dialog gets
 * its Tab, Enter and Esc only that way.
 */
#include "FindDlg.h"

#include "VXQuery/geometry/DialogPlacement.h"
#include "VXQuery/geometry/Rect_win.h"
#include "VXQuery/win/kit/WindowText.h"

#include <utility>

// Close, Esc and the close box (IDCANCEL) hide the dialog, so that its text and check box are
// there again when it comes back.
const MessageRoute<FindDlg> FindDlg::Routes[] = {
    {WM_COMMAND, IDOK, &FindDlg::OnNext},
    {WM_COMMAND, IDC_FIND_PREVIOUS, &FindDlg::OnPrevious},
    {WM_COMMAND, IDC_FIND_ONLY, &FindDlg::OnOnlyMatching},
    {WM_COMMAND, IDCANCEL, &FindDlg::OnClose},
};

FindDlg::FindDlg(Actions actions) : actions_(std::move(actions)) {}

namespace {

Rect ScreenRectOf(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return FromWinRect(rect);
}

// MONITOR_DEFAULTTONEAREST gives a monitor even when the window lies off every screen, so rcWork
// is always filled.
Rect WorkAreaOf(HWND window) {
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    return FromWinRect(monitor.rcWork);
}

// Moves only: the size, the z-order and which window is active stay as they were.
void MoveTo(HWND window, const Rect& place) {
    SetWindowPos(window, nullptr, place.left, place.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void FindDlg::Show(HWND owner) {
    // Placement happens only at creation; later shows keep the position the user left the dialog
    // at.
    if (!m_hWnd) {
        if (!Create(owner)) {
            return;
        }
        // Runs after Create because DialogHome needs the created window's width and height.
        PlaceAtHome(owner);
    }
    ShowWindow(m_hWnd, SW_SHOW);
    HWND text = GetDlgItem(m_hWnd, IDC_FIND_TEXT);
    // WM_NEXTDLGCTL with TRUE in lParam takes wParam as the control to focus, and the dialog
    // manager also updates the default button. EM_SETSEL 0, -1 then selects all the text, so
    // typing replaces the last search.
    SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(text), TRUE);
    SendMessageA(text, EM_SETSEL, 0, -1);
}

void FindDlg::PlaceAtHome(HWND owner) {
    const Rect place = ScreenRectOf(m_hWnd);
    MoveTo(m_hWnd,
           DialogHome(ScreenRectOf(owner), place.Width(), place.Height(), WorkAreaOf(owner)));
}

void FindDlg::StepAsideFrom(const RECT& found) {
    // A dialog never created, or hidden, has nothing on screen to move.
    if (!m_hWnd || !IsWindowVisible(m_hWnd)) {
        return;
    }
    const Rect place = ScreenRectOf(m_hWnd);
    const Rect aside = PlacedAside(place, FromWinRect(found), WorkAreaOf(m_hWnd));
    // PlacedAside returns the same place when there is no overlap; the move is skipped then.
    if (aside != place) {
        MoveTo(m_hWnd, aside);
    }
}

void FindDlg::SetOnlyMatching(bool checked) {
    if (m_hWnd) {
        CheckDlgButton(m_hWnd, IDC_FIND_ONLY, checked ? BST_CHECKED : BST_UNCHECKED);
    }
}

bool FindDlg::TranslateDialogMessage(MSG* message) {
    // While the dialog is hidden or not yet made, IsDialogMessageA never sees the message, so Tab
    // and Enter go to the frame.
    return m_hWnd && IsWindowVisible(m_hWnd) && IsDialogMessageA(m_hWnd, message);
}

BOOL FindDlg::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                   LRESULT& result) {
    return RouteMessage(*this, Routes, message, wParam, lParam, result);
}

LRESULT FindDlg::OnNext(WPARAM, LPARAM, BOOL&) {
    actions_.find(Text(), false, OnlyMatching());
    return 0;
}

LRESULT FindDlg::OnPrevious(WPARAM, LPARAM, BOOL&) {
    actions_.find(Text(), true, OnlyMatching());
    return 0;
}

// A change the frame refuses (a load under way) puts the box back as it was.
LRESULT FindDlg::OnOnlyMatching(WPARAM wParam, LPARAM, BOOL&) {
    // Only clicks count; the box's other notifications are ignored. Example: the box turns checked
    // and the frame refuses, so it is unchecked again.
    if (HIWORD(wParam) == BN_CLICKED) {
        const bool checked = OnlyMatching();
        if (!actions_.showOnlyRunsOf(checked ? std::optional<std::string>(Text()) : std::nullopt)) {
            SetOnlyMatching(!checked);
        }
    }
    return 0;
}

LRESULT FindDlg::OnClose(WPARAM, LPARAM, BOOL&) {
    ShowWindow(m_hWnd, SW_HIDE);
    // Activation goes back to the owner so the keyboard returns to the frame.
    if (HWND owner = GetWindow(m_hWnd, GW_OWNER)) {
        SetActiveWindow(owner);
    }
    return 0;
}

std::string FindDlg::Text() const {
    return WindowTextOf(GetDlgItem(m_hWnd, IDC_FIND_TEXT));
}

bool FindDlg::OnlyMatching() const {
    return IsDlgButtonChecked(m_hWnd, IDC_FIND_ONLY) == BST_CHECKED;
}
