// Drives the real Vexlog.exe as a person would, from another process: starts it in a folder of the
// test's own, finds its frame, talks to it through window messages and reads how it ended.
#pragma once

#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

class VexlogSession {
  public:
    // Copies Vexlog.exe (which lies beside the driver) into folder and starts it there; waits
    // until its frame is visible.
    explicit VexlogSession(const std::filesystem::path& folder);
    // Ends the program if it still runs.
    ~VexlogSession();
    VexlogSession(const VexlogSession&) = delete;
    VexlogSession& operator=(const VexlogSession&) = delete;

    // The visible top-level window titled "Vexlog" of this process; null when none appeared.
    HWND Frame() const { return frame_; }

    void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void PostCommand(WORD id, WORD notification = 0) const;

    // The program's exit code once it has ended, or nothing when it still runs after the wait.
    std::optional<DWORD> WaitForExit(DWORD milliseconds = 10000) const;

  private:
    PROCESS_INFORMATION process_ = {};
    HWND frame_ = nullptr;
};

// The text of a window, read across processes.
std::string WindowText(HWND window);
