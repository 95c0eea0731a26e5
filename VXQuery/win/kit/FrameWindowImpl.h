// A top-level frame window: its class, its creation from resources, and the frame's share of
// message handling (laying out the bars and the client window, ending the program when it is
// destroyed, passing the focus on to the client).
#pragma once

#include "WindowImpl.h"

#include <windows.h>

class CFrameWindowImpl : public CWindowImplBase {
  public:
    // Creates the window with the title of string titleId, menu menuId and class icon iconId (all
    // resources of the module); null on failure.
    HWND CreateFrame(const char* className, UINT titleId, UINT menuId, UINT iconId, DWORD style,
                     DWORD exStyle);

    // Places the rebar at the top, the status bar at the bottom and the client window between.
    void UpdateLayout();

    HWND m_hWndToolBar = nullptr;    // the rebar
    HWND m_hWndStatusBar = nullptr;  // the status bar
    HWND m_hWndClient = nullptr;     // the window that fills the rest
    HACCEL m_hAccel = nullptr;

  protected:
    // The frame's defaults, for messages the derived frame's own table leaves unhandled.
    BOOL ProcessFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT& result);
};
