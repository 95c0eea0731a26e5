// A modal dialog from a template among the program's resources, whose messages reach a C++ object
// through the same kind of table as the windows': the object is attached by the dialog's first
// message, so the dialog's initial parameter stays free for the caller.
#pragma once

#include "WindowImpl.h"

#include <windows.h>

class CDialogImplBase : public CWindowImplBase {
  public:
    // Runs the dialog of template templateId modally, owned by owner, with initParam as the
    // WM_INITDIALOG parameter; returns what EndDialog was given, or -1 when the dialog could not
    // be created.
    INT_PTR DoModal(UINT templateId, HWND owner, LPARAM initParam);

    // Creates the dialog of template templateId without running it modally, owned by owner, with
    // initParam as the WM_INITDIALOG parameter; null when it could not be created. Its keys reach
    // it only through IsDialogMessage in the message loop.
    HWND CreateModeless(UINT templateId, HWND owner, LPARAM initParam);

    // Ends the modal dialog with result.
    BOOL EndDialog(INT_PTR result);

  private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};

// A dialog class T names its template as T::IDD. The dialog's own table decides everything: what
// it does not handle gets the system dialog manager's default, so a dialog that leaves IDCANCEL
// unhandled stays open on Esc.
template <class T>
class CDialogImpl : public CDialogImplBase {
  public:
    INT_PTR DoModal(HWND owner = GetActiveWindow(), LPARAM initParam = 0) {
        return CDialogImplBase::DoModal(T::IDD, owner, initParam);
    }
    HWND Create(HWND owner, LPARAM initParam = 0) {
        return CreateModeless(T::IDD, owner, initParam);
    }
};
