// A top-level frame window: its class, its creation from resources, and the frame's defaults for
// messages its own table leaves alone (laying out the bars and the client window, ending the
// program when it is destroyed, passing the focus on to the client, tooltip texts and menu prompts
// from the string resources, the menu of a band's hidden buttons).
#pragma once

#include "MessageMap.h"
#include "WindowImpl.h"

#include <windows.h>

class CFrameWindowImpl : public CWindowImplBase {
  public:
    // Creates the window with the title of string titleId, menu menuId and class icon iconId (all
    // resources of the module); null on failure.
    HWND CreateFrame(const char* className, UINT titleId, UINT menuId, UINT iconId, DWORD style,
                     DWORD exStyle);

    // Places the client window between the rebar at the top and the status bar at the bottom, after
    // letting both bars place themselves when resizeBars is set.
    void UpdateLayout(bool resizeBars = true);

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;

    HWND m_hWndToolBar = nullptr;    // the rebar
    HWND m_hWndStatusBar = nullptr;  // the status bar
    HWND m_hWndClient = nullptr;     // the window that fills the rest
    HACCEL m_hAccel = nullptr;

  private:
    static const MessageRoute<CFrameWindowImpl> Defaults[];

    LRESULT OnSize(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnRebarAutoSize(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnDestroy(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnToolTipTextA(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnToolTipTextW(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnChevronPushed(WPARAM wParam, LPARAM lParam, BOOL& handled);
};
