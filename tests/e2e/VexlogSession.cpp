#include "VexlogSession.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace {

fs::path DriverFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

struct FrameSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchFrame(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<FrameSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window) && WindowText(window) == "Vexlog") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// WaitForInputIdle alone is not enough: the frame may appear a little after it returns.
HWND WaitForFrame(DWORD processId, HANDLE process) {
    WaitForInputIdle(process, 15000);
    for (int attempt = 0; attempt < 750; ++attempt) {
        FrameSearch search = {processId, nullptr};
        EnumWindows(MatchFrame, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            return search.found;
        }
        if (WaitForSingleObject(process, 20) == WAIT_OBJECT_0) {
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

std::string WindowText(HWND window) {
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

VexlogSession::VexlogSession(const fs::path& folder) {
    const fs::path program = folder / "Vexlog.exe";
    fs::copy_file(DriverFolder() / "Vexlog.exe", program, fs::copy_options::overwrite_existing);
    std::string commandLine = "\"" + program.string() + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    if (!CreateProcessA(program.string().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, folder.string().c_str(), &startup, &process_)) {
        throw std::runtime_error("Vexlog.exe could not be started");
    }
    frame_ = WaitForFrame(process_.dwProcessId, process_.hProcess);
}

VexlogSession::~VexlogSession() {
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 99);
        WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

void VexlogSession::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    PostMessageA(frame_, message, wParam, lParam);
}

void VexlogSession::PostCommand(WORD id, WORD notification) const {
    Post(WM_COMMAND, MAKEWPARAM(id, notification), 0);
}

std::optional<DWORD> VexlogSession::WaitForExit(DWORD milliseconds) const {
    if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}
