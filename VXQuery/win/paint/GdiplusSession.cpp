// Start-up and shut-down of GDI+, and the count of live sessions that tells the painter whether
// GDI+ may be called.
#include "GdiplusSession.h"

#include "vxshared/TraceLog.h"

#include <gdiplus.h>

#include <atomic>
#include <string>

namespace {

std::atomic<int> runningSessions{0};

}  // namespace

GdiplusSession::GdiplusSession() {
    const Gdiplus::GdiplusStartupInput input;
    const Gdiplus::Status status = Gdiplus::GdiplusStartup(&token_, &input, nullptr);
    started_ = status == Gdiplus::Ok;
    if (!started_) {
        WriteTrace("GDI+ start-up failed with status " + std::to_string(status), __LINE__, "Draw");
        return;
    }
    ++runningSessions;
}

GdiplusSession::~GdiplusSession() {
    if (started_) {
        --runningSessions;
        Gdiplus::GdiplusShutdown(token_);
    }
}

bool GdiplusRunning() {
    return runningSessions > 0;
}
