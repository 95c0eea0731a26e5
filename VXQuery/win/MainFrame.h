// The main window: it builds its children and the shell state when it is created, and its message
// table is the one switchboard through which every menu item, button and worker notification
// reaches its handler.
#pragma once

#include "kit/CommandBarCtrl.h"
#include "kit/FrameWindowImpl.h"
#include "kit/MessageLoop.h"
#include "kit/MessageMap.h"
#include "kit/ToolBarHelper.h"

#include <windows.h>

class CMainFrame : public CFrameWindowImpl, public CMessageFilter, public CToolBarHelper {
  public:
    // Creates the frame window; null when it cannot be created.
    HWND Create();

    BOOL PreTranslateMessage(MSG* message) override;
    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;

  private:
    static const MessageRoute<CMainFrame> Routes[];

    void CreateBars();

    LRESULT OnCreate(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnDestroy(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnExit(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnUser(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnKey(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnAbout(WPARAM wParam, LPARAM lParam, BOOL& handled);

    CCommandBarCtrl commandBar_;
    HWND DateBox = nullptr;
    ULONG_PTR gdiplusToken_ = 0;
};
