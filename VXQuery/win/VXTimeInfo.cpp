#include "VXTimeInfo.h"

#include "paint/DetailsPainter.h"

namespace {

const DWORD PanelStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

}  // namespace

VXTimeInfo::VXTimeInfo(const TimelineSession& shown) : shown_(shown) {}

HWND VXTimeInfo::Create(HWND parent) {
    return CreateScrollWindow("VXTimeInfo", CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, parent,
                              PanelStyle, WS_EX_CLIENTEDGE);
}

void VXTimeInfo::ApplyScrollSize(const PixelSize& size) {
    ResetScroll(size.cx, size.cy);
}

// The size the first paint after a build measured is applied once the paint has ended, so that a
// paint never changes the window it paints.
void VXTimeInfo::DidPaint() {
    if (sizeAfterPaint_) {
        const PixelSize size = *sizeAfterPaint_;
        sizeAfterPaint_.reset();
        ApplyScrollSize(size);
    }
}

void VXTimeInfo::DoPaint(HDC dc) {
    sizeAfterPaint_ = PaintDetails(dc, panel_, shown_);
}
