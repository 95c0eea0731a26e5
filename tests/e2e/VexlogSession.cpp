/*
 * Launches a copy of Vexlog.exe in a test folder and drives it from outside its process. The
 * session finds the program's frame among the process's visible top-level windows by its title.
 * Later calls find controls by ID beneath that frame, read their text with timed-out messages, and
 * poll with WaitFor until a change shows. Real input goes through SendInput at screen points
 * converted from client coordinates. Screen reads copy the desktop into a 32-bit DIB section, and
 * RemoteBuffer gives pointer-taking messages memory inside the program's process.
 */
#include "VexlogSession.h"
#include "VXQuery/res/resource.h"

#include <commctrl.h>
#include <tlhelp32.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

// With a null module, GetModuleFileNameA names the running executable, so its parent is the
// driver's own folder.
fs::path DriverFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

namespace {

struct TopLevelSearch {
    DWORD processId;
    const char* className;  // null: the frame, by its title
    // A window skipped even when it matches, so a search by class can pass over the frame.
    HWND exclude;
    HWND found;
};

// Returning FALSE stops EnumWindows at the first match, so found is the first matching window in
// enumeration order.
BOOL CALLBACK MatchTopLevel(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<TopLevelSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Windows of other processes, hidden windows and the excluded one are passed over before any
    // text or class is read.
    if (owner != search->processId || !IsWindowVisible(window) || window == search->exclude) {
        return TRUE;
    }
    // With no class name, the frame is recognised by its exact title alone.
    const bool matches =
        search->className ? ClassName(window) == search->className : WindowText(window) == "Vexlog";
    if (matches) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindTopLevel(DWORD processId, const char* className, HWND exclude) {
    TopLevelSearch search = {processId, className, exclude, nullptr};
    EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// WaitForInputIdle alone is not enough: the frame may appear a little after it returns.
HWND WaitForFrame(DWORD processId, HANDLE process) {
    // The result is ignored; the poll below decides, within its own 15 seconds.
    WaitForInputIdle(process, 15000);
    HWND frame = nullptr;
    WaitFor(
        [&] {
            frame = FindTopLevel(processId, nullptr, nullptr);
            // The poll also ends once the process has exited, so a program that dies at start-up
            // leaves frame null without the full wait.
            return frame != nullptr || WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
        },
        15000);
    return frame;
}

struct ChildSearch {
    int id;
    const char* className;
    HWND found;
};

// EnumChildWindows walks children of children too, so a nested control is found; a null className
// accepts any class.
BOOL CALLBACK MatchChild(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<ChildSearch*>(lParam);
    if (GetDlgCtrlID(window) == search->id &&
        (search->className == nullptr || ClassName(window) == search->className)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectStaticText(HWND window, LPARAM lParam) {
    auto* texts = reinterpret_cast<std::vector<std::string>*>(lParam);
    // SS_TYPEMASK isolates the static's kind, so icon and bitmap statics, which show no text, are
    // left out.
    const LONG kind = GetWindowLongA(window, GWL_STYLE) & SS_TYPEMASK;
    if (ClassName(window) == "Static" && kind != SS_ICON && kind != SS_BITMAP) {
        texts->push_back(WindowText(window));
    }
    return TRUE;
}

}  // namespace

// Loaded as a data file, so resources can be read but none of the program's code runs in the
// driver; module_ is null if loading fails.
ProgramResources::ProgramResources()
    : module_(LoadLibraryExA((DriverFolder() / "Vexlog.exe").string().c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE)) {}

ProgramResources::~ProgramResources() {
    FreeLibrary(module_);
}

std::string WindowText(HWND window) {
    // The buffer is zeroed, so a failed or timed-out read yields an empty string, and text longer
    // than 4095 characters comes back cut.
    char text[4096] = {};
    // SMTO_ABORTIFHUNG with ShortWait keeps a hung program from blocking the driver for longer
    // than five seconds.
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, ShortWait, nullptr);
    return text;
}

std::string ClassName(HWND window) {
    char name[128] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

VexlogSession::VexlogSession(const fs::path& folder, WORD showCommand) {
    const fs::path program = folder / "Vexlog.exe";
    // A second session in the same folder runs the copy the first one made, which is in use.
    if (!fs::exists(program)) {
        // copy_file throws if the copy fails, before any process is started.
        fs::copy_file(DriverFolder() / "Vexlog.exe", program);
    }
    // Wide, so that a folder named in any language is the program's.
    std::wstring commandLine = L"\"" + program.native() + L"\"";
    // STARTF_USESHOWWINDOW makes the program's first ShowWindow use showCommand.
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showCommand;
    // Wine now and then refuses to start a program copied a moment before; a later try starts it.
    for (int attempt = 1;; ++attempt) {
        // The working directory is the test folder, so files the program opens by relative name
        // are the test's own.
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           folder.c_str(), &startup, &process_)) {
            break;
        }
        if (attempt == 5) {
            throw std::runtime_error("Vexlog.exe could not be started: error " +
                                     std::to_string(GetLastError()));
        }
        Sleep(200);
    }
    // frame_ stays null when the process exited or no frame appeared in time; callers can check it
    // through Frame().
    frame_ = WaitForFrame(process_.dwProcessId, process_.hProcess);
}

VexlogSession::~VexlogSession() {
    // Only a process still running is terminated, with exit code 99; the wait of up to 5 s lets it
    // finish ending before its handles close.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 99);
        WaitForSingleObject(process_.hProcess, 5000);
    }
    // Both handles from CreateProcessW belong to the session and are closed whether or not it was
    // terminated.
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

void VexlogSession::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    // Posted, so the call returns at once and the program handles the message later, in queue
    // order.
    PostMessageA(frame_, message, wParam, lParam);
}

void VexlogSession::PostCommand(WORD id, WORD notification) const {
    // MAKEWPARAM puts id in the low word and notification in the high word, as WM_COMMAND reads
    // them.
    Post(WM_COMMAND, MAKEWPARAM(id, notification), 0);
}

HWND VexlogSession::Child(int id, const char* className) const {
    ChildSearch search = {id, className, nullptr};
    EnumChildWindows(frame_, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string VexlogSession::StatusText() const {
    return WindowText(Child(0xE801, STATUSCLASSNAMEA));
}

bool VexlogSession::WaitForStatus(const std::string& text, DWORD milliseconds) const {
    // The whole status text must match exactly on one of the polls, which come every 20 ms.
    return WaitFor([&] { return StatusText() == text; }, milliseconds);
}

HWND VexlogSession::DateBox() const {
    return Child(40066, "ComboBox");
}

std::string VexlogSession::DateBoxText() const {
    return WindowText(DateBox());
}

void VexlogSession::TypeIntoDateBox(const std::string& text) const {
    // Replaces the box's text in one message rather than by keystrokes.
    SendMessageTimeoutA(DateBox(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                        SMTO_ABORTIFHUNG, ShortWait, nullptr);
}

// The narrow form of CB_GETLBTEXT gives only the first character across processes under Wine, so
// the items are read wide.
std::vector<std::string> VexlogSession::DateBoxList() const {
    HWND box = DateBox();
    std::vector<std::string> items;
    // A count of CB_ERR, which is negative, gives an empty list.
    const LRESULT count = SendMessageA(box, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        wchar_t wide[256] = {};
        SendMessageW(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(wide));
        char narrow[256] = {};
        // The conversion uses the ANSI code page, so items read in full here match what the narrow
        // text functions return.
        WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, sizeof narrow, nullptr, nullptr);
        items.push_back(narrow);
    }
    return items;
}

bool VexlogSession::PickFromDateBox(int index) const {
    HWND box = DateBox();
    const std::vector<std::string> items = DateBoxList();
    // An index past the end returns false before any click is made.
    if (index >= static_cast<int>(items.size())) {
        return false;
    }
    RECT boxRect = {};
    GetClientRect(box, &boxRect);
    // Clicks 5 pixels inside the right edge at mid-height, on the arrow: a 120×24 client area is
    // clicked at (115, 12).
    ClickAt(box, {boxRect.right - 5, boxRect.bottom / 2});
    // The open drop-down list is a top-level window of class ComboLBox in the same process, so it
    // is found like a dialog.
    HWND list = WaitForTopLevel("ComboLBox");
    if (list == nullptr) {
        return false;
    }
    const auto lineHeight = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    // Lines are taken as equal in height and unscrolled: item 3 with 16-pixel lines is clicked at
    // y = 48 + 8 = 56, 10 pixels in from the left.
    ClickAt(list, {10, lineHeight * index + lineHeight / 2});
    // Success is judged by the box taking the item's text, read before the clicks.
    return WaitFor([&] { return DateBoxText() == items[index]; });
}

HWND VexlogSession::WaitForTopLevel(const char* className, DWORD milliseconds) const {
    HWND found = nullptr;
    WaitFor(
        [&] {
            found = FindTopLevel(process_.dwProcessId, className, frame_);
            return found != nullptr;
        },
        milliseconds);
    return found;
}

std::optional<DWORD> VexlogSession::WaitForExit(DWORD milliseconds) const {
    // A timeout or a failed wait gives nullopt; only a signalled handle yields an exit code.
    if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

bool VexlogSession::BringToFront() const {
    // The system may refuse SetForegroundWindow, so the outcome is judged by polling
    // GetForegroundWindow.
    SetForegroundWindow(frame_);
    return WaitFor([&] { return GetForegroundWindow() == frame_; });
}

HWND VexlogSession::FocusedWindow() const {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    // The thread is the one CreateProcessW started; a failed call gives null.
    return GetGUIThreadInfo(process_.dwThreadId, &info) ? info.hwndFocus : nullptr;
}

bool VexlogSession::PlaceFrame(const RECT& place) const {
    // place is in screen coordinates with exclusive right and bottom, so width is right − left;
    // z-order and activation are left as they are.
    SetWindowPos(frame_, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    return WaitFor([&] {
        RECT now = {};
        GetWindowRect(frame_, &now);
        // Success needs the window rectangle to equal place exactly, so a size the program adjusts
        // never matches and the wait runs out.
        return EqualRect(&now, &place) != FALSE;
    });
}

void VexlogSession::ClearStatus() const {
    SendMessageTimeoutA(Child(ATL_IDW_STATUS_BAR, STATUSCLASSNAMEA), WM_SETTEXT, 0,
                        reinterpret_cast<LPARAM>(""), SMTO_ABORTIFHUNG, ShortWait, nullptr);
}

bool VexlogSession::WaitForInterfaceThread(DWORD milliseconds) const {
    HWND toolbar = Child(ATL_IDW_TOOLBAR, TOOLBARCLASSNAMEA);
    PostMessageA(toolbar, TB_PRESSBUTTON, ID_QUERY, TRUE);
    const bool through = WaitFor(
        [&] {
            DWORD_PTR pressed = 0;
            // A send that times out leaves pressed at 0, counted as not yet through.
            SendMessageTimeoutA(toolbar, TB_ISBUTTONPRESSED, ID_QUERY, 0, SMTO_ABORTIFHUNG,
                                ShortWait, &pressed);
            return pressed != 0;
        },
        milliseconds);
    // Released with a sent message even when the wait failed, so a later call starts from an
    // unpressed button.
    SendMessageTimeoutA(toolbar, TB_PRESSBUTTON, ID_QUERY, FALSE, SMTO_ABORTIFHUNG, ShortWait,
                        nullptr);
    return through;
}

std::vector<DWORD> VexlogSession::ChildProcesses() const {
    std::vector<DWORD> children;
    // The snapshot lists every process on the system; a child is one whose recorded parent is the
    // program's process ID.
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        if (entry.th32ParentProcessID == process_.dwProcessId) {
            children.push_back(entry.th32ProcessID);
        }
    }
    CloseHandle(snapshot);
    return children;
}

RemoteBuffer::RemoteBuffer(DWORD processId, std::size_t size)
    : process_(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                           processId)) {
    if (process_ == nullptr) {
        throw std::runtime_error("the program's process cannot be opened");
    }
    // On failure, the process handle is closed before throwing, since a destructor does not run
    // for a constructor that throws.
    address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (address_ == nullptr) {
        CloseHandle(process_);
        throw std::runtime_error("no memory in the program's process");
    }
}

RemoteBuffer::~RemoteBuffer() {
    // Size 0 with MEM_RELEASE frees the whole region VirtualAllocEx reserved.
    VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    CloseHandle(process_);
}

void RemoteBuffer::Write(const void* bytes, std::size_t size, std::size_t offset) const {
    // offset is added to the remote base; offset + size must lie within the size given at
    // construction.
    WriteProcessMemory(process_, static_cast<char*>(address_) + offset, bytes, size, nullptr);
}

void RemoteBuffer::Read(void* bytes, std::size_t size, std::size_t offset) const {
    ReadProcessMemory(process_, static_cast<char*>(address_) + offset, bytes, size, nullptr);
}

// All key-downs come first, then the key-ups in reverse, in one SendInput call: {VK_MENU, 'V'}
// gives Alt down, V down, V up, Alt up.
void PressKeys(std::initializer_list<WORD> keys) {
    std::vector<INPUT> inputs;
    for (const WORD key : keys) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        // The scan code is filled in from the virtual key as well, for programs that read scan
        // codes.
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
        inputs.push_back(input);
    }
    for (auto key = keys.end(); key != keys.begin();) {
        // --key steps back from the end, so the indices run from keys.size() − 1 down to 0, each
        // copying its own key-down event.
        INPUT input = inputs[--key - keys.begin()];
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

namespace {

void PointerTo(HWND window, POINT client) {
    // Mouse events without coordinates act where the cursor stands, so the pointer is placed
    // first, in screen coordinates.
    ClientToScreen(window, &client);
    SetCursorPos(client.x, client.y);
}

}  // namespace

void ClickAt(HWND window, POINT client) {
    PointerTo(window, client);
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Down and up go in one SendInput call, so they arrive together at the pointer's place.
    SendInput(2, inputs, sizeof(INPUT));
}

void MoveMouseTo(HWND window, POINT client) {
    PointerTo(window, client);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // A relative move of zero: an input event at the place where SetCursorPos already put the
    // pointer.
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof input);
}

void CtrlWheel(HWND window, POINT client, int notches) {
    PointerTo(window, client);
    INPUT inputs[3] = {};
    inputs[0].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = VK_CONTROL;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_WHEEL;
    // The notch count is scaled by WHEEL_DELTA: 2 notches give 240, and −1 gives −120, cast to its
    // DWORD bit pattern.
    inputs[1].mi.mouseData = static_cast<DWORD>(notches * WHEEL_DELTA);
    // The key-up copies the Ctrl-down event, so Ctrl is held only around the wheel turn.
    inputs[2] = inputs[0];
    inputs[2].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(3, inputs, sizeof(INPUT));
}

std::vector<std::string> StaticTexts(HWND dialog) {
    std::vector<std::string> texts;
    EnumChildWindows(dialog, CollectStaticText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

void PressButton(HWND dialog, int id) {
    // lParam carries the button's handle, as a real BN_CLICKED does; posting lets the dialog's own
    // loop handle it.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void PostKey(HWND window, WPARAM key) {
    // lParam 1 is a repeat count of one; the key-up value also sets the previous-state and
    // transition bits that a key-up carries.
    PostMessageA(window, WM_KEYDOWN, key, 1);
    PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

bool WaitForPostedMessages(HWND button, DWORD milliseconds) {
    PostMessageA(button, BM_SETSTATE, TRUE, 0);
    bool through = false;
    WaitFor(
        [&] {
            DWORD_PTR state = 0;
            SendMessageTimeoutA(button, BM_GETSTATE, 0, 0, SMTO_ABORTIFHUNG, ShortWait, &state);
            through = (state & BST_PUSHED) != 0;
            // The wait also ends when the button has gone, and through then stays false.
            return through || !IsWindow(button);
        },
        milliseconds);
    // Sent, not posted, so that the button is released before a later call looks at it again.
    SendMessageTimeoutA(button, BM_SETSTATE, FALSE, 0, SMTO_ABORTIFHUNG, ShortWait, nullptr);
    return through;
}

void PostRightClick(HWND window, POINT client) {
    PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(client.x, client.y));
}

void ChooseMenuItem(HWND menu, int position) {
    // position 2 posts Down twice, then Enter.
    for (int step = 0; step < position; ++step) {
        PostKey(menu, VK_DOWN);
    }
    PostKey(menu, VK_RETURN);
}

bool WaitUntilGone(HWND window, DWORD milliseconds) {
    return WaitFor([&] { return !IsWindow(window); }, milliseconds);
}

// Reading a window's own device context does not work under Wine; copying from the screen into a
// 32-bit bitmap of our own gives the exact colours.
std::vector<COLORREF> ScreenPixels(HWND window, const RECT& client) {
    // Only the corners are checked; right and bottom are exclusive, so the last pixel lies at
    // right − 1.
    const POINT corners[] = {{client.left, client.top},
                             {client.right - 1, client.top},
                             {client.left, client.bottom - 1},
                             {client.right - 1, client.bottom - 1}};
    for (POINT corner : corners) {
        ClientToScreen(window, &corner);
        // A corner that shows any other window on top makes the whole result empty.
        if (WindowFromPoint(corner) != window) {
            return {};
        }
    }
    POINT origin = {client.left, client.top};
    ClientToScreen(window, &origin);
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC desktop = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(desktop);
    // A DIB section gives direct access to the bits in a known 32-bit layout, whatever the
    // screen's depth.
    HBITMAP bitmap = CreateDIBSection(desktop, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, desktop, origin.x, origin.y, SRCCOPY);
    // GdiFlush makes sure the BitBlt has finished before bits is read.
    GdiFlush();
    std::vector<COLORREF> colours;
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int index = 0; index < width * height; ++index) {
        const DWORD pixel = pixels[index];
        // Each pixel holds blue in its low byte, then green, then red, so 0x00112233 becomes
        // RGB(0x11, 0x22, 0x33).
        colours.push_back(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
    }
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, desktop);
    return colours;
}

bool IsDark(COLORREF colour) {
    // Dark means a channel sum under 384: RGB(100, 100, 100) sums to 300 and is dark, while
    // RGB(200, 200, 0) sums to 400 and is not.
    return GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 128;
}

int DarkPixels(HWND window, const RECT& client) {
    const std::vector<COLORREF> pixels = ScreenPixels(window, client);
    // A covered rectangle reads as empty, so it counts zero dark pixels.
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), IsDark));
}

COLORREF ScreenPixel(HWND window, POINT client) {
    const std::vector<COLORREF> pixel =
        ScreenPixels(window, {client.x, client.y, client.x + 1, client.y + 1});
    // CLR_INVALID equals no colour that RGB builds, so a covered point keeps WaitForPixel polling.
    return pixel.empty() ? CLR_INVALID : pixel.front();
}

bool WaitForPixel(HWND window, POINT client, COLORREF colour, DWORD milliseconds) {
    // Each poll copies the screen afresh.
    return WaitFor([&] { return ScreenPixel(window, client) == colour; }, milliseconds);
}
