// Measuring by DrawTextA with DT_CALCRECT, the only format flag: the drawing format adds only
// DT_VCENTER, which does not move text laid out over several lines. DrawTextA answers 0 for an
// empty text, which is no failure: such a text takes no room and is not measured.
#include "DrawTextMeasurer.h"

#include "VXQuery/geometry/Rect_win.h"
#include "vxshared/TraceLog.h"

Rect DrawTextMeasurer::Measure(const std::string& text, const Rect& bounds) {
    if (text.empty()) {
        return Rect{bounds.left, bounds.top, bounds.left, bounds.top};
    }
    RECT rect = ToWinRect(bounds);
    if (!DrawTextA(dc_, text.data(), static_cast<int>(text.size()), &rect, DT_CALCRECT)) {
        WriteTrace(LastErrorText(), __LINE__, "VXTimeInfo");
    }
    return FromWinRect(rect);
}
