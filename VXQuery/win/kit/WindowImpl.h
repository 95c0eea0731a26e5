// A window whose messages reach a C++ object: the object is attached by its first message and
// detached by WM_NCDESTROY, and every message in between goes to its ProcessWindowMessage (its own
// table, then its base's defaults); what that leaves unhandled goes to the default window
// procedure. The kit registers each window class once and creates the windows.
#pragma once

#include <windows.h>

// What a window class of the kit is registered with.
struct WindowClassInfo {
    const char* name;
    UINT style;
    HBRUSH background;  // a brush, or a system colour index + 1; null for none
    LPCSTR cursor;      // a system cursor such as IDC_ARROW; null for none
    UINT iconId;        // an icon resource of the program (loaded at 32 and 16 pixels); 0 for none
};

class CWindowImplBase {
  public:
    CWindowImplBase() = default;
    virtual ~CWindowImplBase() = default;
    CWindowImplBase(const CWindowImplBase&) = delete;
    CWindowImplBase& operator=(const CWindowImplBase&) = delete;

    // The message map: true when the message was handled, with its result in result.
    virtual BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT& result) = 0;

    HWND m_hWnd = nullptr;

  protected:
    // Registers classInfo once for the program and creates a window of it attached to this
    // object; null on failure. menuOrId is a child's control ID or a top-level window's menu.
    HWND CreateKitWindow(const WindowClassInfo& classInfo, HWND parent, const RECT& rect,
                         const char* title, DWORD style, DWORD exStyle, HMENU menuOrId);

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

// The rectangle that lets the system choose a top-level window's place and size.
extern const RECT DefaultWindowRect;
