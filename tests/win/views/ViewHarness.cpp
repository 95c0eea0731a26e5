#include "ViewHarness.h"

#include "ShellState.h"
#include "kit/AppModule.h"

namespace {

// File scope, because the window procedure and the enumeration callbacks get no harness pointer;
// Menus and MessageBoxes return these vectors by reference.
std::vector<SeenPopup> menus;
std::vector<SeenPopup> boxes;
// Set on WM_INITMENUPOPUP and cleared once the menu is noted, so each popup is recorded at most
// once.
HMENU openedPopup = nullptr;

std::vector<UINT> ItemIds(HMENU menu) {
    std::vector<UINT> ids;
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
        const UINT id = GetMenuItemID(menu, item);
        // An item without a command ID, for which the call gives -1 (as for a submenu), is noted
        // as 0.
        ids.push_back(id == static_cast<UINT>(-1) ? 0 : id);
    }
    return ids;
}

// The menu loop tells its owner when it waits for input: the menu is then on screen, and is noted
// and ended.
LRESULT CALLBACK StandInFrame(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITMENUPOPUP) {
        openedPopup = reinterpret_cast<HMENU>(wParam);
    }
    // MSGF_MENU marks idleness inside a menu loop rather than a dialog, and lParam is then the
    // menu's own window, whose rectangle is taken below.
    if (message == WM_ENTERIDLE && wParam == MSGF_MENU && openedPopup) {
        SeenPopup seen;
        seen.itemIds = ItemIds(openedPopup);
        GetWindowRect(reinterpret_cast<HWND>(lParam), &seen.place);
        seen.owner = window;
        menus.push_back(seen);
        openedPopup = nullptr;
        // EndMenu lets the call that opened the menu return, so the test goes on without input.
        EndMenu();
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Returning FALSE stops the enumeration at the first Static child with non-empty text; lParam
// points to the std::string to fill.
BOOL CALLBACK FirstStaticText(HWND child, LPARAM lParam) {
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    char text[256] = {};
    GetWindowTextA(child, text, sizeof text);
    if (lstrcmpiA(className, "Static") == 0 && text[0] != '\0') {
        *reinterpret_cast<std::string*>(lParam) = text;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CloseBox(HWND window, LPARAM) {
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    // "#32770" is the dialog class that message boxes use; hidden dialogs are passed over.
    if (lstrcmpA(className, "#32770") != 0 || !IsWindowVisible(window)) {
        return TRUE;
    }
    SeenPopup seen;
    char caption[256] = {};
    GetWindowTextA(window, caption, sizeof caption);
    seen.caption = caption;
    seen.owner = GetWindow(window, GW_OWNER);
    EnumChildWindows(window, FirstStaticText, reinterpret_cast<LPARAM>(&seen.text));
    boxes.push_back(seen);
    // Posted into the box's own loop, as if OK were clicked; returning FALSE handles one box per
    // timer tick.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return FALSE;
}

void CALLBACK CloseBoxes(HWND, UINT, UINT_PTR timer, DWORD) {
    // Looks only at this thread's top-level windows, where the box opened by the sent message
    // lives.
    EnumThreadWindows(GetCurrentThreadId(), CloseBox, 0);
}

}  // namespace

ViewHarness::ViewHarness(int width, int height) {
    AppModule.Init(GetModuleHandleA(nullptr));
    menus.clear();
    boxes.clear();
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = StandInFrame;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "StandInFrame";
    RegisterClassA(&windowClass);
    RECT outer = {0, 0, width, height};
    // Grows the rectangle by the frame's borders and caption, so the client area comes out exactly
    // width x height.
    AdjustWindowRect(&outer, WS_OVERLAPPEDWINDOW, FALSE);
    frame_ = CreateWindowA("StandInFrame", "Stand-in", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                           outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
    ShowWindow(frame_, SW_SHOWNORMAL);
    MainWindowHandle = frame_;
    // Dispatches the creation and show messages before the test starts.
    PumpMessages();
}

ViewHarness::~ViewHarness() {
    DestroyWindow(frame_);
    MainWindowHandle = nullptr;
    // Lets the destruction messages run before the module is terminated.
    PumpMessages();
    AppModule.Term();
}

const std::vector<SeenPopup>& ViewHarness::Menus() const {
    return menus;
}

const std::vector<SeenPopup>& ViewHarness::MessageBoxes() const {
    return boxes;
}

// The box's own loop dispatches the thread's timer, which finds the box and presses OK.
LRESULT ViewHarness::SendClosingMessageBoxes(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) const {
    // A timer with no window belongs to the thread, so any loop that dispatches on this thread,
    // the box's modal loop included, runs CloseBoxes every 50 ms.
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseBoxes);
    const LRESULT result = SendMessageA(window, message, wParam, lParam);
    // Killed once the send returns, so dialogs opened later stay open.
    KillTimer(nullptr, timer);
    return result;
}

void PumpMessages() {
    MSG message;
    // Takes only what is already queued and returns as soon as the queue is empty, without
    // waiting.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}
