// The main window: it builds its children and the shell state when it is created, and its message
// and command tables are the one switchboard through which every menu item, button and worker
// notification reaches its handler.
#pragma once

#include "kit/FrameWindowImpl.h"
#include "kit/MessageLoop.h"

#include <windows.h>

class CMainFrame : public CFrameWindowImpl, public CMessageFilter {
  public:
    // Creates the frame window; null when it cannot be created.
    HWND Create();

    BOOL PreTranslateMessage(MSG* message) override;
    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;

  private:
    using Handler = LRESULT (CMainFrame::*)(WPARAM wParam, LPARAM lParam, BOOL& handled);
    struct Route {
        UINT id;  // a message code, or for WM_COMMAND the command ID
        Handler handler;
    };
    static const Route Messages[];
    static const Route Commands[];

    BOOL Dispatch(const Route* routes, UINT id, WPARAM wParam, LPARAM lParam, LRESULT& result);

    LRESULT OnCreate(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnDestroy(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnExit(WPARAM wParam, LPARAM lParam, BOOL& handled);

    ULONG_PTR gdiplusToken_ = 0;
};
