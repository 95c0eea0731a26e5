#include "FrameShell.h"

#include "ShellState.h"

#include <windows.h>

namespace {

// Window calls from a worker thread wait for the interface thread, which never waits for a worker.
class FrameShell : public ShellPort {
  public:
    bool SetStatusText(const std::string& text) override {
        return SetWindowTextA(StatusBarHandle, text.c_str()) != FALSE;
    }

    void ShowMessage(const std::string& text, const std::string& caption) override {
        MessageBoxA(MainWindowHandle, text.c_str(), caption.c_str(), MB_OK);
    }

    void PostLoadCompleted(bool afterNavigation) override {
        PostMessageA(MainWindowHandle, WM_APP, afterNavigation ? 1 : 0, 0);
    }
};

}  // namespace

ShellPort& TheFrameShell() {
    static FrameShell* const shell = new FrameShell;
    return *shell;
}
