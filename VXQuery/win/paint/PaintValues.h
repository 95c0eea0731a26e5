// The plan's colours as the platform takes them (its boxes: geometry/Rect_win.h).
#pragma once

#include "VXQuery/timeline/PaintOperation.h"

#include <windows.h>

inline COLORREF ToColorRef(const Paint::Colour& colour) {
    return RGB(colour.red, colour.green, colour.blue);
}
