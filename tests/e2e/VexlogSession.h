// Drives the real Vexlog.exe as a person would, from another process: starts it in a folder of the
// test's own, finds its frame and children, talks to them through window messages, reads what
// they show and how the program ended. Every wait is short, so a stuck window fails its test in
// seconds.
#pragma once

#include <windows.h>

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// How long a wait for a window or a change lasts before the test gives up.
inline constexpr DWORD ShortWait = 5000;

// The folder of the running driver, where the build puts Vexlog.exe (and the programs a driver
// runs beside it) for it.
std::filesystem::path DriverFolder();

class VexlogSession {
  public:
    // Copies Vexlog.exe (which lies beside the driver) into folder, unless a session already runs
    // there, and starts it there with the show command; waits until its frame is visible.
    explicit VexlogSession(const std::filesystem::path& folder, WORD showCommand = SW_SHOWNORMAL);
    // Ends the program if it still runs.
    ~VexlogSession();
    VexlogSession(const VexlogSession&) = delete;
    VexlogSession& operator=(const VexlogSession&) = delete;

    // The visible top-level window titled "Vexlog" of this process; null when none appeared.
    HWND Frame() const { return frame_; }
    DWORD ProcessId() const { return process_.dwProcessId; }

    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void PostCommand(WORD id, WORD notification = 0) const;

    // A descendant of the frame with that control ID (and window class, when given); null if none.
    HWND Child(int id, const char* className = nullptr) const;
    // The status bar's text (part 0).
    std::string StatusText() const;
    // Waits until the status bar reads text; false when it does not within the wait.
    bool WaitForStatus(const std::string& text, DWORD milliseconds = ShortWait) const;

    // The date box (combo box 40066): its text, typing into it, and its drop-down list.
    HWND DateBox() const;
    std::string DateBoxText() const;
    void TypeIntoDateBox(const std::string& text) const;
    std::vector<std::string> DateBoxList() const;
    // Picks the list's item at index with the mouse, as a person does: a click on the box's arrow,
    // then one on the item. The frame must be in front. False when the list does not open or the
    // item's text does not reach the box within the wait.
    bool PickFromDateBox(int index) const;

    // The first visible top-level window of this process with that window class ("#32770" for a
    // dialog or message box, "#32768" for a menu) other than the frame, waiting up to the wait;
    // null when none appears.
    HWND WaitForTopLevel(const char* className, DWORD milliseconds = ShortWait) const;
    HWND WaitForDialog(DWORD milliseconds = ShortWait) const {
        return WaitForTopLevel("#32770", milliseconds);
    }

    // The program's exit code once it has ended, or nothing when it still runs after the wait.
    std::optional<DWORD> WaitForExit(DWORD milliseconds = 10000) const;

    // Makes the frame the window that real keyboard input goes to; false when it does not become
    // the foreground window within the wait.
    bool BringToFront() const;
    // The window of the program that has the keyboard focus; null when none has.
    HWND FocusedWindow() const;

    // Moves and sizes the frame (screen coordinates); false when it does not stand there within
    // the wait.
    bool PlaceFrame(const RECT& place) const;
    // Empties the status bar, so that a wait can tell a new text from the same text written again.
    void ClearStatus() const;
    // Waits until the interface thread has handled everything posted to the program before this
    // call: it takes its posted messages in order, so a toolbar button pressed by a message posted
    // now shows pressed once they are through. False when that does not happen within the wait.
    bool WaitForInterfaceThread(DWORD milliseconds = ShortWait) const;
    // The IDs of the processes that the program started and that still run.
    std::vector<DWORD> ChildProcesses() const;

  private:
    PROCESS_INFORMATION process_ = {};
    HWND frame_ = nullptr;
};

// Vexlog.exe's own resources, read from the copy beside the driver.
class ProgramResources {
  public:
    ProgramResources();
    ~ProgramResources();
    ProgramResources(const ProgramResources&) = delete;
    ProgramResources& operator=(const ProgramResources&) = delete;
    HMODULE Module() const { return module_; }

  private:
    HMODULE module_;
};

// The text of a window, read across processes.
std::string WindowText(HWND window);
std::string ClassName(HWND window);

// The texts of a dialog's static controls that show text (not icons or bitmaps), in child order;
// a message box's message is among them.
std::vector<std::string> StaticTexts(HWND dialog);

// Presses the dialog's button with that ID, as a click would.
void PressButton(HWND dialog, int id);

// Sends a key press (down and up) to a window.
void PostKey(HWND window, WPARAM key);

// A right click at a point of window's client area, posted: a context menu runs its own loop
// inside the handler, so a sent click would not return until the menu closed.
void PostRightClick(HWND window, POINT client);
// Chooses an item of an open menu ("#32768") by the keys a person would press: Down position times
// (1 for the first item; separators are skipped), then Enter.
void ChooseMenuItem(HWND menu, int position);

// Waits until the thread of button has handled what was posted to any of its windows before this
// call: a thread takes its posted messages in order, so a pushed state posted now shows once they
// are through. False when it does not show within the wait or the button has gone.
bool WaitForPostedMessages(HWND button, DWORD milliseconds = ShortWait);

// Waits until window has gone; false when it is still there after the wait.
bool WaitUntilGone(HWND window, DWORD milliseconds = ShortWait);

// Waits until condition holds, polling every 20 ms; false when it does not within the wait.
template <class Condition>
bool WaitFor(Condition condition, DWORD milliseconds = ShortWait) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > milliseconds) {
            return false;
        }
        Sleep(20);
    }
    return true;
}

// Memory in another process, for the common-control messages that take a pointer: the program
// reads and writes its data there, and the driver copies it in and out.
class RemoteBuffer {
  public:
    RemoteBuffer(DWORD processId, std::size_t size);
    ~RemoteBuffer();
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    // The buffer's address in the other process, as a message parameter.
    LPARAM Address(std::size_t offset = 0) const {
        return reinterpret_cast<LPARAM>(static_cast<char*>(address_) + offset);
    }
    void Write(const void* bytes, std::size_t size, std::size_t offset = 0) const;
    void Read(void* bytes, std::size_t size, std::size_t offset = 0) const;

    template <class T>
    void Put(const T& value, std::size_t offset = 0) const {
        Write(&value, sizeof value, offset);
    }
    template <class T>
    T Get(std::size_t offset = 0) const {
        T value{};
        Read(&value, sizeof value, offset);
        return value;
    }

  private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
};

// Real input, as a person gives it: keys pressed down in order and released in reverse (one key,
// or a chord such as {VK_MENU, 'V'}) to the foreground window; at a point of a window's client
// area, a left click, the pointer moved there, and Ctrl held through turns of the wheel (up for
// positive notches).
void PressKeys(std::initializer_list<WORD> keys);
void ClickAt(HWND window, POINT client);
void MoveMouseTo(HWND window, POINT client);
void CtrlWheel(HWND window, POINT client, int notches);

// The colour of a pixel of window's client area as the screen shows it (read from the screen, so
// the point must not be covered); CLR_INVALID when the point shows another window.
COLORREF ScreenPixel(HWND window, POINT client);
// The colours of a rectangle of window's client area as the screen shows it, row by row; empty
// when a corner of it shows another window.
std::vector<COLORREF> ScreenPixels(HWND window, const RECT& client);
// Whether a colour is as dark as text, and how many pixels of a rectangle are.
bool IsDark(COLORREF colour);
int DarkPixels(HWND window, const RECT& client);
// Waits until the pixel at client shows colour; false when it does not within the wait.
bool WaitForPixel(HWND window, POINT client, COLORREF colour, DWORD milliseconds = ShortWait);
