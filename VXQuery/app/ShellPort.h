// What the platform-free parts of the program need from the windows and the system and may ask
// from any thread, the loading workers included: the status text, a message box, the news that a
// load has completed, and the system shell. The main frame implements it, tests implement it with a
// recording fake. Everything a worker uses must outlive it, so the implementation lives as long as
// the process.
#pragma once

#include "FrameUpdate.h"
#include "VXQuery/timeline/StatusLine.h"

#include <functional>
#include <string>

class FramePort;

class ShellPort : public StatusLine {
  public:
    // A message box owned by the main frame, with an OK button; returns when the user has closed
    // it. Called by the navigation worker on its own thread ("No processes"), and by the interface
    // thread for an executable that no longer exists.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;

    // Tells the interface thread that a load has completed (the main frame's WM_APP, wParam 1
    // after a navigation load, 0 after a typed jump); returns at once. Called by the workers.
    virtual void PostLoadCompleted(bool afterNavigation) = 0;

    // Has the interface thread run work with the frame, after what was posted before it, and
    // apply what it returns; returns at once. Called by workers whose result the windows show.
    virtual void PostToInterface(std::function<FrameUpdate(FramePort&)> work) = 0;

    // The shell's "Open" verb on file with parameters ("" for none), no owner window, no
    // directory, SW_SHOWDEFAULT. False when the shell answered 32 or less; the system's last error
    // of the calling thread then tells why.
    virtual bool ShellOpen(const std::string& file, const std::string& parameters) = 0;

    // The Windows folder, where the system's own programs such as Explorer lie, without a
    // trailing separator; empty when the system does not tell, its last error then saying why.
    virtual std::string WindowsFolder() = 0;
};

// Shows text in the status bar; a refusal is reported with the system's text as Control. Any
// thread.
void ShowStatus(StatusLine& status, const std::string& text);
