// What the window tests share: the kit's module on the test program's own resources, a top-level
// window standing in for the main frame (it owns the menus and message boxes the views open, and
// closes them at once, noting what they showed), and message pumping.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// A menu or message box the stand-in frame saw and closed.
struct SeenPopup {
    std::vector<UINT> itemIds;  // a menu's items in order (0 for a separator)
    RECT place = {};            // where it stood on the screen
    std::string text;           // a message box's text
    std::string caption;        // and its caption
    HWND owner = nullptr;
};

class ViewHarness {
  public:
    // Creates the stand-in frame, visible, with a client area of width x height, and makes it
    // MainWindowHandle.
    ViewHarness(int width, int height);
    ~ViewHarness();
    ViewHarness(const ViewHarness&) = delete;
    ViewHarness& operator=(const ViewHarness&) = delete;

    HWND Frame() const { return frame_; }

    // The menus and message boxes opened since the harness was made, each closed right away.
    const std::vector<SeenPopup>& Menus() const;
    const std::vector<SeenPopup>& MessageBoxes() const;

    // Sends a message that may open a message box, which is then noted and closed.
    LRESULT SendClosingMessageBoxes(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;

  private:
    HWND frame_ = nullptr;
};

// Dispatches every waiting message of this thread.
void PumpMessages();
