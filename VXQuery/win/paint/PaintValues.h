// The plan's plain values as the platform takes them: colours as COLORREF, boxes as RECT.
#pragma once

#include "VXQuery/timeline/PaintOperation.h"

#include <windows.h>

inline COLORREF ToColorRef(const Paint::Colour& colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

inline RECT ToRect(const BarRect& box) {
    return RECT{box.left, box.top, box.right, box.bottom};
}

inline BarRect ToBarRect(const RECT& rect) {
    return BarRect{rect.left, rect.top, rect.right, rect.bottom};
}
