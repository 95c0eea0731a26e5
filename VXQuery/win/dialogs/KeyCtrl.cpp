#include "KeyCtrl.h"

// IDCANCEL has no row, so Esc and the close box leave the legend open: OK is the way out.
const MessageRoute<KeyCtrl> KeyCtrl::Routes[] = {
    {WM_COMMAND, IDOK, &KeyCtrl::OnOk},
};

BOOL KeyCtrl::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                   LRESULT& result) {
    return RouteMessage(*this, Routes, message, wParam, lParam, result);
}

LRESULT KeyCtrl::OnOk(WPARAM, LPARAM, BOOL&) {
    EndDialog(IDOK);
    return 0;
}
