/*
 * SplitterPosition stores the bar's position along with its share of the room the bar moves in,
 * scaled to ten-thousandths through ScaleRounded. Set records that share, and Resize applies it
 * again to a new length. The free functions turn a position into pane and bar rectangles.
 */
#include "SplitterLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

int ScaleRounded(int number, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const std::int64_t half = std::llabs(denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    // Adding half the divisor to the magnitudes before dividing rounds half away from zero: -5 x 1
    // / 2 gives -3.
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// The lower bound wins over the upper one, so a splitter too short for both panes keeps the upper
// pane's minimum.
int SplitterPosition::Clamped(int position, int length) const {
    return std::max(minPane_, std::min(position, length - bar_ - minPane_));
}

void SplitterPosition::Set(int position, int length) {
    position_ = Clamped(position, length);
    // With no room left the old proportion is kept. Example: with bar 6, Set(300, 1006) stores
    // 3000, and Resize(2006) then puts the bar at 600.
    if (length - bar_ > 0) {
        proportion_ = ScaleRounded(position_, FullProportion, length - bar_);
    }
}

void SplitterPosition::Resize(int length) {
    position_ = Clamped(ScaleRounded(proportion_, length - bar_, FullProportion), length);
}

SplitterPanes SplitterPanesAt(SplitterOrientation orientation, int position, int bar, int width,
                              int height) {
    if (orientation == SplitterOrientation::Vertical) {
        return {Rect{0, 0, position, height}, Rect{position, 0, position + bar, height},
                Rect{position + bar, 0, width, height}};
    }
    return {Rect{0, 0, width, position}, Rect{0, position, width, position + bar},
            Rect{0, position + bar, width, height}};
}

SplitterPanes FirstPaneAlone(int width, int height) {
    return {Rect{0, 0, width, height}, Rect{}, Rect{}};
}

int LoadSplitterPosition(int frameBottom) {
    // A frame bottom of 800 gives 600.
    return static_cast<int>(frameBottom / 10.0 * 7.5);
}
