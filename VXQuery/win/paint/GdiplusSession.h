// GDI+ for as long as a session object lives: the main frame holds one from the end of its
// creation to the start of its destruction, a test holds its own. The marks are the only thing
// drawn with GDI+; without a running session they are left out and everything else is painted.
#pragma once

#include <windows.h>

// Starts GDI+ (version 1, no debug callback, background thread and codecs as the system has
// them); a start-up that fails is reported as Draw. Shuts GDI+ down at scope end when it started.
class GdiplusSession {
  public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

    bool Started() const { return started_; }

  private:
    ULONG_PTR token_ = 0;
    bool started_ = false;
};

// Whether a started session is alive.
bool GdiplusRunning();
