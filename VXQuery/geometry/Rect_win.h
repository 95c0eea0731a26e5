// The rectangle as Win32 holds it: a RECT has the same edges (left and top inclusive, right and
// bottom exclusive), so each conversion copies them. For Windows code only.
#pragma once

#include "Rect.h"

#include <windows.h>

inline RECT ToWinRect(const Rect& rect) {
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

inline Rect FromWinRect(const RECT& rect) {
    return Rect{rect.left, rect.top, rect.right, rect.bottom};
}
