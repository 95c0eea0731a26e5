/*
 * Builds a menu bar from a toolbar. Create makes the toolbar, subclasses it with BarProc and
 * registers the object as a filter of the thread's message loop. AttachMenu turns each top-level
 * menu item into a text button whose command ID is its position plus one. PreTranslateMessage
 * catches Alt, F10 and Alt with a mnemonic for any window of the frame. In keyboard mode the bar
 * holds the focus, and BarProc passes its WM_KEYDOWN to OnKeyboardModeKey. OpenPopup tracks the
 * pop-up modally with tracking_ set. Detach undoes the subclass and the filter.
 */
#include "CommandBarCtrl.h"

#include "AppModule.h"
#include "ToolBarHelper.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cctype>
#include <string>

namespace {

// Pairs BarProc with this bar in SetWindowSubclass and RemoveWindowSubclass.
const UINT_PTR SubclassId = 1;

// At most 127 characters are kept, so a longer name is cut. The zeroed buffer yields an empty
// string when GetMenuStringA fails.
std::string MenuText(HMENU menu, int position) {
    char text[128] = {};
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

// Goes through unsigned char because std::toupper is undefined for negative char values.
char UpperCase(char letter) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
}

// The character after the first single '&' ("&&" stands for the '&' itself), or else the first
// character; upper-cased, as the key codes of letters are.
char MnemonicOf(const std::string& text) {
    // Example: "Save && &Quit": at 5 the "&&" is skipped to 6, and at 8 the single '&' gives 'Q'.
    // A trailing '&' is never looked at because the loop stops one before the end.
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] == '&') {
            if (text[at + 1] != '&') {
                return UpperCase(text[at + 1]);
            }
            ++at;
        }
    }
    return text.empty() ? '\0' : UpperCase(text[0]);
}

bool IsDown(int key) {
    // The high bit of GetKeyState is set while the key is down.
    return (GetKeyState(key) & 0x8000) != 0;
}

// Image image of strip, cut out as a bitmap of its own.
OwnedBitmap CutImage(HBITMAP strip, int image, int width, int height) {
    // The screen DC serves only as a template, so the cut has the screen's colour format. Objects
    // are destroyed in reverse order: both selections are undone before the DCs go, so cut is no
    // longer selected into target when it is returned.
    const WindowDc screen(nullptr);
    const OwnedMemoryDc source(CreateCompatibleDC(screen.Get()));
    const OwnedMemoryDc target(CreateCompatibleDC(screen.Get()));
    OwnedBitmap cut(CreateCompatibleBitmap(screen.Get(), width, height));
    const ObjectSelection sourceSelection(source.get(), strip);
    const ObjectSelection targetSelection(target.get(), cut.get());
    // The images lie side by side in the strip. Image 3 of width 16 starts at x 48.
    BitBlt(target.get(), 0, 0, width, height, source.get(), image * width, 0, SRCCOPY);
    return cut;
}

// Calls give(item position, menu) for every command item of menu and of its pop-ups.
template <class Give>
void ForEachCommand(HMENU menu, Give give) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        // Recursion reaches nested pop-ups; an item that opens a submenu is never passed to give.
        if (HMENU popup = GetSubMenu(menu, position)) {
            ForEachCommand(popup, give);
        } else {
            give(menu, position);
        }
    }
}

}  // namespace

CCommandBarCtrl::~CCommandBarCtrl() {
    if (m_hWnd) {
        // After WM_NCDESTROY, Detach has already cleared m_hWnd, so this runs only while the bar
        // is still attached.
        Detach();
    }
}

HWND CCommandBarCtrl::Create(HWND frame, DWORD style) {
    m_hWnd = CreateWindowExA(0, TOOLBARCLASSNAMEA, nullptr, style, 0, 0, 100, 100, frame, nullptr,
                             AppModule.GetModuleInstance(), nullptr);
    if (m_hWnd == nullptr) {
        return nullptr;
    }
    frame_ = frame;
    // Must come before any TB_ADDBUTTONSA so the toolbar knows the TBBUTTON layout.
    SendMessageA(m_hWnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // The buttons show only their text, as the items of a menu bar do.
    SendMessageA(m_hWnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    // BarProc gets this back as its data, so the object has to stay alive while the subclass is in
    // place.
    SetWindowSubclass(m_hWnd, BarProc, SubclassId, reinterpret_cast<DWORD_PTR>(this));
    // Without a loop on this thread, the filter is not registered and PreTranslateMessage is never
    // called.
    if (CMessageLoop* loop = AppModule.GetMessageLoop()) {
        loop->AddMessageFilter(this);
    }
    return m_hWnd;
}

bool CCommandBarCtrl::AttachMenu(HMENU menu) {
    if (m_hWnd == nullptr || menu == nullptr) {
        return false;
    }
    menu_.reset(menu);
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        std::string text = MenuText(menu, position);
        TBBUTTON button = {};
        button.iBitmap = I_IMAGENONE;
        // Buttons are added in menu order, so a button's index equals its menu position. OpenPopup
        // gets the command ID back as index + 1.
        button.idCommand = position + 1;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE;
        button.dwData = reinterpret_cast<DWORD_PTR>(GetSubMenu(menu, position));
        button.iString = reinterpret_cast<INT_PTR>(text.c_str());
        SendMessageA(m_hWnd, TB_ADDBUTTONSA, 1, reinterpret_cast<LPARAM>(&button));
    }
    return true;
}

bool CCommandBarCtrl::LoadImages(UINT toolbarId) {
    const std::optional<ToolbarTemplate> toolbar = LoadToolbarResource(toolbarId);
    OwnedBitmap strip(LoadBitmapA(AppModule.GetResourceInstance(), MAKEINTRESOURCEA(toolbarId)));
    // The images go into menu_'s items, so a bar without an attached menu fails, as does a missing
    // resource or bitmap.
    if (!toolbar || !strip || !menu_) {
        return false;
    }
    // Every menu item is checked against each planned button, so a command found in several items
    // gets an image in each.
    for (const ToolbarButtonPlan& button : PlanToolbarButtons(toolbar->items)) {
        ForEachCommand(menu_.get(), [&](HMENU menu, int position) {
            if (button.separator || GetMenuItemID(menu, position) != static_cast<UINT>(button.id)) {
                return;
            }
            // The menu item holds only the bitmap handle, so itemImages_ keeps the bitmaps alive
            // for the bar's lifetime.
            itemImages_.push_back(
                CutImage(strip.get(), button.image, toolbar->imageWidth, toolbar->imageHeight));
            MENUITEMINFOA item = {};
            item.cbSize = sizeof item;
            item.fMask = MIIM_BITMAP;
            item.hbmpItem = itemImages_.back().get();
            SetMenuItemInfoA(menu, position, TRUE, &item);
        });
    }
    return true;
}

BOOL CCommandBarCtrl::PreTranslateMessage(MSG* message) {
    // While a pop-up is tracked, the menu loop owns the keyboard. Messages for windows that are
    // neither the frame nor its children pass untouched.
    if (m_hWnd == nullptr || tracking_ ||
        (message->hwnd != frame_ && !IsChild(frame_, message->hwnd))) {
        return FALSE;
    }
    switch (message->message) {
        case WM_SYSKEYDOWN:
            return OnSysKeyDown(message->wParam, message->lParam);
        case WM_SYSKEYUP:
            return OnSysKeyUp(message->wParam);
        case WM_KEYDOWN:
            // Any ordinary key press breaks an Alt-alone sequence.
            altAlone_ = false;
            return FALSE;
        default:
            return FALSE;
    }
}

bool CCommandBarCtrl::OnSysKeyDown(WPARAM key, LPARAM flags) {
    // Bit 30 of lParam is the key's previous state, set on auto-repeat.
    const bool repeated = (flags & (1L << 30)) != 0;
    if (key == VK_MENU) {
        // Auto-repeats keep the flag as it was, so once another key clears it, holding Alt does
        // not set it again.
        altAlone_ = altAlone_ || !repeated;
        return true;
    }
    altAlone_ = false;
    // Shift+F10 stays the key of the context menu.
    if (key == VK_F10 && !IsDown(VK_SHIFT)) {
        if (!repeated) {
            keyboardMode_ ? LeaveKeyboardMode(true) : EnterKeyboardMode();
        }
        return true;
    }
    // KF_ALTDOWN is a flag of the high word, hence the shift by 16. Other system keys without a
    // matching mnemonic return false and go on to the system.
    const int item = (flags & (KF_ALTDOWN << 16)) ? ItemOfMnemonic(key) : -1;
    if (item < 0) {
        return false;
    }
    OpenPopup(item, true);
    return true;
}

bool CCommandBarCtrl::OnSysKeyUp(WPARAM key) {
    // Alt pressed and released on its own toggles keyboard mode. Returning true swallows the
    // key-up so the system starts no menu mode of its own.
    if (key == VK_MENU && altAlone_) {
        altAlone_ = false;
        keyboardMode_ ? LeaveKeyboardMode(true) : EnterKeyboardMode();
        return true;
    }
    // F10's key-up is swallowed just as its key-down was.
    return key == VK_F10 && !IsDown(VK_SHIFT);
}

// In keyboard mode the bar has the focus, so these reach it. The characters the keys were
// translated into are dropped: an Enter's carriage return would otherwise reach the pop-up
// before its first item is selected and close it at once.
void CCommandBarCtrl::OnKeyboardModeKey(WPARAM key) {
    MSG pending;
    while (PeekMessageA(&pending, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
    const int hot = static_cast<int>(SendMessageA(m_hWnd, TB_GETHOTITEM, 0, 0));
    const int count = ButtonCount();
    switch (key) {
        case VK_RETURN:
        case VK_DOWN:
        case VK_UP:
            // Opens the hot item's pop-up, or the first one when none is hot.
            OpenPopup(hot < 0 ? 0 : hot, true);
            break;
        case VK_ESCAPE:
            LeaveKeyboardMode(true);
            break;
        case VK_LEFT:
            // Keyboard mode starts only with at least one button, so count is never 0 here. Adding
            // count keeps the value non-negative: with 4 buttons and hot 0, Left gives 3.
            SetHotItem((hot + count - 1) % count);
            break;
        case VK_RIGHT:
            SetHotItem((hot + 1) % count);
            break;
        default:
            if (const int item = ItemOfMnemonic(key); item >= 0) {
                OpenPopup(item, true);
            }
            break;
    }
}

int CCommandBarCtrl::ButtonCount() const {
    return static_cast<int>(SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0));
}

// Compared against the virtual-key code, which for letters and digits is the upper-case character.
int CCommandBarCtrl::ItemOfMnemonic(WPARAM key) const {
    if (!menu_) {
        return -1;
    }
    const int count = GetMenuItemCount(menu_.get());
    for (int position = 0; position < count; ++position) {
        const char mnemonic = MnemonicOf(MenuText(menu_.get(), position));
        if (mnemonic != '\0' && static_cast<WPARAM>(static_cast<unsigned char>(mnemonic)) == key) {
            return position;
        }
    }
    return -1;
}

void CCommandBarCtrl::OpenPopup(int index, bool fromKeyboard) {
    // A top-level item that is a plain command has no pop-up and opens nothing.
    HMENU popup = menu_ ? GetSubMenu(menu_.get(), index) : nullptr;
    if (popup == nullptr) {
        return;
    }
    RECT button = {};
    SendMessageA(m_hWnd, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&button));
    // Two points convert both corners of the RECT to screen coordinates.
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&button), 2);
    const int id = index + 1;
    // TrackPopupMenuEx runs its own loop until the menu closes. Meanwhile tracking_ mutes
    // PreTranslateMessage and the WM_KILLFOCUS handling.
    tracking_ = true;
    SetHotItem(-1);
    SendMessageA(m_hWnd, TB_PRESSBUTTON, id, TRUE);
    // A menu opened from the keyboard starts with its first item selected.
    if (fromKeyboard) {
        // Posted, not sent, so it is waiting in the queue when the menu loop starts reading.
        PostMessageA(m_hWnd, WM_KEYDOWN, VK_DOWN, 0);
    }
    // rcExclude keeps the pop-up from covering the button. With TPM_VERTICAL it opens below the
    // button, or above it when there is no room.
    TPMPARAMS exclude = {sizeof exclude, button};
    TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_VERTICAL,
                     button.left, button.bottom, frame_, &exclude);
    SendMessageA(m_hWnd, TB_PRESSBUTTON, id, FALSE);
    tracking_ = false;
    DropClickOnButton(index);
    LeaveKeyboardMode(true);
}

// A click on the open item's button closes its pop-up; the click itself stays queued and would
// open it again at once.
void CCommandBarCtrl::DropClickOnButton(int index) {
    MSG click;
    // Peeks without removing, so a click on another button stays queued and opens that button's
    // pop-up.
    if (!PeekMessageA(&click, m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE)) {
        return;
    }
    POINT at = {GET_X_LPARAM(click.lParam), GET_Y_LPARAM(click.lParam)};
    // TB_HITTEST gives the button's index, or a negative value when no button was hit.
    if (SendMessageA(m_hWnd, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&at)) == index) {
        PeekMessageA(&click, m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE);
    }
}

void CCommandBarCtrl::EnterKeyboardMode() {
    if (ButtonCount() == 0) {
        return;
    }
    // Saved before SetFocus moves the focus to the bar.
    focusBefore_ = GetFocus();
    keyboardMode_ = true;
    SetFocus(m_hWnd);
    SetHotItem(0);
}

void CCommandBarCtrl::LeaveKeyboardMode(bool restoreFocus) {
    const bool wasOn = keyboardMode_;
    keyboardMode_ = false;
    SetHotItem(-1);
    // Focus goes back only when keyboard mode was on and the bar still has it. A window destroyed
    // meanwhile fails IsWindow, and the frame gets the focus instead.
    if (wasOn && restoreFocus && GetFocus() == m_hWnd) {
        SetFocus(IsWindow(focusBefore_) ? focusBefore_ : frame_);
    }
}

void CCommandBarCtrl::SetHotItem(int index) {
    SendMessageA(m_hWnd, TB_SETHOTITEM, index, 0);
}

void CCommandBarCtrl::Detach() {
    // The loop is looked up by the current thread, so this must run on the thread that called
    // Create.
    if (CMessageLoop* loop = AppModule.GetMessageLoop()) {
        loop->RemoveMessageFilter(this);
    }
    RemoveWindowSubclass(m_hWnd, BarProc, SubclassId);
    // Clearing m_hWnd keeps the destructor from detaching a second time; the window itself is not
    // destroyed here.
    m_hWnd = nullptr;
}

LRESULT CALLBACK CCommandBarCtrl::BarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR data) {
    auto* self = reinterpret_cast<CCommandBarCtrl*>(data);
    switch (message) {
        // The toolbar would turn a second click into a press of its own and send its command.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const auto index = static_cast<int>(
                SendMessageA(window, TB_HITTEST, 0, reinterpret_cast<LPARAM>(&at)));
            // A negative hit-test result, or one past the buttons, goes on to the toolbar's
            // default handling.
            if (index >= 0 && index < self->ButtonCount()) {
                self->OpenPopup(index, false);
                // Returning without DefSubclassProc keeps the toolbar from pressing the button and
                // sending its command.
                return 0;
            }
            break;
        }
        case WM_KEYDOWN:
            if (self->keyboardMode_) {
                self->OnKeyboardModeKey(wParam);
                return 0;
            }
            break;
        case WM_KILLFOCUS:
            // Focus moving elsewhere ends keyboard mode without pulling the focus back.
            if (!self->tracking_) {
                self->LeaveKeyboardMode(false);
            }
            break;
        case WM_NCDESTROY:
            // WM_NCDESTROY is the window's last message, so the subclass and the filter go with
            // it.
            self->Detach();
            break;
        default:
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}
