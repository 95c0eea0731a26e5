/*
 * Runs dialogs from resource templates through one static DialogProc. DoModal and CreateModeless
 * mark the object to attach to the next window created, create the dialog, then clear the mark.
 * DialogProc passes each message to the object stored at DWLP_USER. It then returns the handler's
 * result in the form the dialog manager expects for that message.
 */
#include "DialogImpl.h"

#include "AppModule.h"
#include "WindowAttachment.h"

namespace {

// These messages return their answer from the dialog procedure itself; every other handled
// message returns TRUE and leaves its answer in the dialog's message result.
bool AnswersDirectly(UINT message) {
    switch (message) {
        case WM_INITDIALOG:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_QUERYDRAGICON:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return true;
        default:
            return false;
    }
}

}  // namespace

INT_PTR CDialogImplBase::DoModal(UINT templateId, HWND owner, LPARAM initParam) {
    AttachNextWindowTo(this);
    const INT_PTR result =
        DialogBoxParamA(AppModule.GetResourceInstance(), MAKEINTRESOURCEA(templateId), owner,
                        DialogProc, initParam);
    // DialogBoxParamA returns only when the dialog ends. Clearing the mark afterwards keeps a
    // later, unrelated window from being attached to this object.
    AttachNextWindowTo(nullptr);
    return result;
}

HWND CDialogImplBase::CreateModeless(UINT templateId, HWND owner, LPARAM initParam) {
    AttachNextWindowTo(this);
    HWND dialog = CreateDialogParamA(AppModule.GetResourceInstance(), MAKEINTRESOURCEA(templateId),
                                     owner, DialogProc, initParam);
    AttachNextWindowTo(nullptr);
    return dialog;
}

BOOL CDialogImplBase::EndDialog(INT_PTR result) {
    return ::EndDialog(m_hWnd, result);
}

INT_PTR CALLBACK CDialogImplBase::DialogProc(HWND dialog, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    LRESULT result = 0;
    // FALSE tells the dialog manager that the message was not handled, so its default applies.
    if (!RouteToAttachedObject(dialog, DWLP_USER, message, wParam, lParam, result)) {
        return FALSE;
    }
    if (AnswersDirectly(message)) {
        return static_cast<INT_PTR>(result);
    }
    // For all other messages, the answer travels in DWLP_MSGRESULT and TRUE marks the message
    // handled.
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
    return TRUE;
}
