// The horizontal splitter's arithmetic: a bar across the client area with one pane above it and
// one below. The bar's position is kept as a proportion of the room it can move in, so a resize
// keeps the panes' shares; it is clamped so that each pane keeps its minimum height.
#pragma once

#include "Rect.h"

// number x numerator / denominator in 64 bits, rounded half away from zero; -1 when denominator is
// 0 (the rule of the platform's MulDiv).
int ScaleRounded(int number, int numerator, int denominator);

// The proportion is stored in ten-thousandths.
inline constexpr int FullProportion = 10000;

class SplitterPosition {
  public:
    // bar: the bar's thickness; minPane: the least height of either pane.
    SplitterPosition(int bar, int minPane) : bar_(bar), minPane_(minPane) {}

    // Moves the bar's top to position within a splitter height high, clamped to the panes'
    // minimum, and stores its proportion.
    void Set(int position, int height);
    // The splitter became height high: the bar goes where the stored proportion puts it. Before
    // any Set the proportion is 0, so the upper pane gets its minimum height.
    void Resize(int height);

    int Position() const { return position_; }
    int Bar() const { return bar_; }
    int Proportion() const { return proportion_; }

  private:
    int Clamped(int position, int height) const;

    int bar_;
    int minPane_;
    int proportion_ = 0;
    int position_ = 0;
};

struct SplitterPanes {
    Rect upper;
    Rect bar;
    Rect lower;
};

// The panes and the bar of a splitter width x height with the bar's top at position and bar
// thick.
SplitterPanes SplitterPanesAt(int position, int bar, int width, int height);

// Where a load puts the bar: three quarters of the screen y of the frame's lower edge, truncated,
// so the share of the timeline grows the lower the frame stands.
int LoadSplitterPosition(int frameBottom);
