// The menu bar drawn by a toolbar: one button per top-level item of the frame's menu, each opening
// its pop-up under it, with the mouse or from the keyboard (Alt or F10 alone, then Enter or Down;
// Alt with the item's mnemonic). The pop-ups are tracked for the frame, so their commands reach
// the frame as WM_COMMAND and their prompts as WM_MENUSELECT.
#pragma once

#include "MessageLoop.h"
#include "vxshared/GdiOwners_win.h"
#include "vxshared/HandleOwners_win.h"

#include <windows.h>

#include <vector>

class CCommandBarCtrl : public CMessageFilter {
  public:
    CCommandBarCtrl() = default;
    ~CCommandBarCtrl() override;
    CCommandBarCtrl(const CCommandBarCtrl&) = delete;
    CCommandBarCtrl& operator=(const CCommandBarCtrl&) = delete;

    // Creates the bar as a child of frame with control ID 0 and starts watching the keys of the
    // thread's message loop; null on failure.
    HWND Create(HWND frame, DWORD style);

    // Makes a button for each top-level item of menu, its pop-up kept in the button's data. The
    // bar owns the menu from now on.
    bool AttachMenu(HMENU menu);
    // The menu the bar owns, for its items' check marks; null before AttachMenu.
    HMENU Menu() const { return menu_.get(); }

    // Gives every item of the menu whose command is a button of toolbar resource toolbarId that
    // button's image from the bitmap of the same ID.
    bool LoadImages(UINT toolbarId);

    // Alt and F10 alone and Alt with a mnemonic, whichever window of the frame has the focus: they
    // would otherwise reach the system's menu-bar handling, which knows no menu here and would
    // open the frame's system menu instead.
    BOOL PreTranslateMessage(MSG* message) override;

    HWND m_hWnd = nullptr;

  private:
    static LRESULT CALLBACK BarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR id, DWORD_PTR self);

    bool OnSysKeyDown(WPARAM key, LPARAM flags);
    bool OnSysKeyUp(WPARAM key);
    void OnKeyboardModeKey(WPARAM key);
    int ButtonCount() const;
    int ItemOfMnemonic(WPARAM key) const;
    void OpenPopup(int index, bool fromKeyboard);
    void DropClickOnButton(int index);
    void EnterKeyboardMode();
    void LeaveKeyboardMode(bool restoreFocus);
    void SetHotItem(int index);
    void Detach();

    HWND frame_ = nullptr;
    OwnedMenu menu_;
    std::vector<OwnedBitmap> itemImages_;
    HWND focusBefore_ = nullptr;  // where the focus goes back to when keyboard mode ends
    bool keyboardMode_ = false;   // a button is hot and the bar has the keyboard
    bool altAlone_ = false;       // Alt is down and no other key came since
    bool tracking_ = false;       // a pop-up is open
};
