#include "FrameShell.h"

#include "ShellState.h"
#include "vxshared/HandleOwners_win.h"

#include <shellapi.h>
#include <windows.h>

#include <deque>
#include <mutex>

namespace {

// The work posted and not yet run; never destroyed, as the shell is not.
struct PostedQueue {
    std::mutex lock;
    std::deque<PostedWork> queue;
};

PostedQueue& ThePostedWork() {
    static PostedQueue* const posted = new PostedQueue;
    return *posted;
}

// Window calls from a worker thread wait for the interface thread, which never waits for a worker.
// The shell may hand a file to extensions it activates through COM, which each calling thread
// initialises for itself (the interface thread's own initialisation is only counted again).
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

    void PostToInterface(PostedWork work) override {
        PostedQueue& posted = ThePostedWork();
        {
            const std::lock_guard<std::mutex> hold(posted.lock);
            posted.queue.push_back(std::move(work));
        }
        PostMessageA(MainWindowHandle, WorkPostedMessage, 0, 0);
    }

    bool ShellOpen(const std::string& file, const std::string& parameters) override {
        const ComScope com(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        const HINSTANCE result = ShellExecuteA(nullptr, "Open", file.c_str(),
                                               parameters.empty() ? nullptr : parameters.c_str(),
                                               nullptr, SW_SHOWDEFAULT);
        return reinterpret_cast<INT_PTR>(result) > 32;
    }

    std::string WindowsFolder() override {
        char folder[MAX_PATH] = "";
        const UINT length = GetSystemWindowsDirectoryA(folder, MAX_PATH);
        return length > 0 && length < MAX_PATH ? std::string(folder, length) : std::string();
    }
};

}  // namespace

ShellPort& TheFrameShell() {
    static FrameShell* const shell = new FrameShell;
    return *shell;
}

PostedWork TakePostedWork() {
    PostedQueue& posted = ThePostedWork();
    const std::lock_guard<std::mutex> hold(posted.lock);
    if (posted.queue.empty()) {
        return PostedWork();
    }
    PostedWork work = std::move(posted.queue.front());
    posted.queue.pop_front();
    return work;
}
