// The plan's plain values as the platform takes them: colours as COLORREF and GDI+ ARGB, boxes as
// RECT.
#pragma once

#include "VXQuery/timeline/PaintOperation.h"

#include <windows.h>

#include <gdiplus.h>

inline COLORREF ToColorRef(const Paint::Colour& colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

// Opaque.
inline Gdiplus::ARGB ToArgb(const Paint::Colour& colour) {
    return 0xFF000000U | (static_cast<Gdiplus::ARGB>(colour.red) << 16) |
           (static_cast<Gdiplus::ARGB>(colour.green) << 8) | colour.blue;
}

inline RECT ToRect(const BarRect& box) {
    return RECT{box.left, box.top, box.right, box.bottom};
}

inline BarRect ToBarRect(const RECT& rect) {
    return BarRect{rect.left, rect.top, rect.right, rect.bottom};
}
