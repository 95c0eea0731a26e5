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
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// The lower bound wins over the upper one, so a splitter too short for both panes keeps the upper
// pane's minimum.
int SplitterPosition::Clamped(int position, int height) const {
    return std::max(minPane_, std::min(position, height - bar_ - minPane_));
}

void SplitterPosition::Set(int position, int height) {
    position_ = Clamped(position, height);
    if (height - bar_ > 0) {
        proportion_ = ScaleRounded(position_, FullProportion, height - bar_);
    }
}

void SplitterPosition::Resize(int height) {
    position_ = Clamped(ScaleRounded(proportion_, height - bar_, FullProportion), height);
}

SplitterPanes SplitterPanesAt(int position, int bar, int width, int height) {
    SplitterPanes panes;
    panes.upper = Rect{0, 0, width, position};
    panes.bar = Rect{0, position, width, position + bar};
    panes.lower = Rect{0, position + bar, width, height};
    return panes;
}

int LoadSplitterPosition(int frameBottom) {
    return static_cast<int>(frameBottom / 10.0 * 7.5);
}
