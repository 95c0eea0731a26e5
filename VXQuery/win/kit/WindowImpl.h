// A window whose messages reach a C++ object: the object is attached when the window is created
// (WM_NCCREATE) and every later message goes to its ProcessWindowMessage; what that leaves
// unhandled goes to the default window procedure.
#pragma once

#include <windows.h>

class CWindowImplBase {
  public:
    virtual ~CWindowImplBase() = default;

    // The message map: true when the message was handled, with its result in result.
    virtual BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT& result) = 0;

    // The window procedure of every class the kit registers; pass `this` as the creation
    // parameter of CreateWindowExA.
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
};
