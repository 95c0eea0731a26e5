// The plan's plain values as the platform takes them: colours as COLORREF, boxes as RECT.
#pragma once

#include "VXQuery/timeline/PaintOperation.h"

#include <windows.h>

inline COLORREF ToColorRef(const Paint::Colour& colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

inline RECT ToRect(const Rect& box) {
    return RECT{box.left, box.top, box.right, box.bottom};
}

inline Rect RectOf(const RECT& rect) {
    return Rect{rect.left, rect.top, rect.right, rect.bottom};
}
