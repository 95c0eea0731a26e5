#include "DialogImpl.h"

#include "AppModule.h"
#include "vxshared/TraceLog.h"

#include <exception>

namespace {

thread_local CDialogImplBase* beingCreated = nullptr;

CDialogImplBase* Attached(HWND dialog) {
    auto* self = reinterpret_cast<CDialogImplBase*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (self == nullptr && beingCreated != nullptr) {
        self = beingCreated;
        beingCreated = nullptr;
        self->m_hWnd = dialog;
        SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
    }
    return self;
}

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
    beingCreated = this;
    const INT_PTR result =
        DialogBoxParamA(AppModule.GetResourceInstance(), MAKEINTRESOURCEA(templateId), owner,
                        DialogProc, initParam);
    beingCreated = nullptr;
    return result;
}

BOOL CDialogImplBase::EndDialog(INT_PTR result) {
    return ::EndDialog(m_hWnd, result);
}

INT_PTR CALLBACK CDialogImplBase::DialogProc(HWND dialog, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    CDialogImplBase* self = Attached(dialog);
    LRESULT result = 0;
    BOOL handled = FALSE;
    try {
        handled = self && self->ProcessWindowMessage(dialog, message, wParam, lParam, result);
    } catch (const std::exception& error) {
        WriteTrace(error.what(), __LINE__, "Control");
        handled = FALSE;
    }
    if (message == WM_NCDESTROY && self) {
        SetWindowLongPtrA(dialog, DWLP_USER, 0);
        self->m_hWnd = nullptr;
    }
    if (!handled) {
        return FALSE;
    }
    if (AnswersDirectly(message)) {
        return static_cast<INT_PTR>(result);
    }
    SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
    return TRUE;
}
