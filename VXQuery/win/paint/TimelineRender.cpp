// The view's class background is the system's window colour, which the window erases to before
// each paint; the bitmap starts in it so that every pixel matches the window's.
#include "TimelineRender.h"

#include "MemoryBitmap.h"
#include "TimelinePainter.h"

bool RenderTimelinePng(const TimelineSession& shown, int width, int height,
                       const std::filesystem::path& path) {
    const MemoryBitmap bitmap(width, height, GetSysColor(COLOR_WINDOW), "Draw");
    if (bitmap.IsEmpty()) {
        return false;
    }
    PaintTimeline(bitmap.Dc(), shown);
    return bitmap.SavePng(path);
}
