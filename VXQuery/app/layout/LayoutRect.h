// A rectangle of the window layout in pixels, left and top inclusive, right and bottom exclusive:
// what the layout arithmetic computes and the windows apply.
#pragma once

struct LayoutRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }

    bool operator==(const LayoutRect& other) const {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
    bool operator!=(const LayoutRect& other) const { return !(*this == other); }
};
