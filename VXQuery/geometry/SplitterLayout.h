// The splitter's arithmetic: a bar across the client area with one pane above it and one below, or
// a bar upright with one pane to its left and one to its right. The bar's position is kept as a
// proportion of the room it can move in, so a resize keeps the panes' shares; it is clamped so
// that each pane keeps its minimum size.
#pragma once

#include "Rect.h"

// number x numerator / denominator in 64 bits, rounded half away from zero; -1 when denominator is
// 0 (the rule of the platform's MulDiv).
int ScaleRounded(int number, int numerator, int denominator);

// The proportion is stored in ten-thousandths.
inline constexpr int FullProportion = 10000;

class SplitterPosition {
  public:
    // bar: the bar's thickness; minPane: the least size of either pane across the bar. Position and
    // length below run across the bar: heights of a horizontal splitter, widths of a vertical one.
    SplitterPosition(int bar, int minPane) : bar_(bar), minPane_(minPane) {}

    // Moves the bar's near edge to position within a splitter length long, clamped to the panes'
    // minimum, and stores its proportion.
    void Set(int position, int length);
    // The splitter became length long: the bar goes where the stored proportion puts it. Before
    // any Set the proportion is 0, so the first pane gets its minimum size.
    void Resize(int length);

    int Position() const { return position_; }
    int Bar() const { return bar_; }
    int Proportion() const { return proportion_; }

  private:
    int Clamped(int position, int length) const;

    int bar_;
    int minPane_;
    int proportion_ = 0;
    int position_ = 0;
};

// Horizontal: the bar lies across, the first pane above it. Vertical: the bar stands upright, the
// first pane to its left.
enum class SplitterOrientation { Horizontal, Vertical };

struct SplitterPanes {
    Rect first;
    Rect bar;
    Rect second;  // empty while the first pane shows alone
};

// The panes and the bar of a splitter width x height with the bar's near edge at position and bar
// thick.
SplitterPanes SplitterPanesAt(SplitterOrientation orientation, int position, int bar, int width,
                              int height);

// The first pane alone over the whole splitter, without a bar.
SplitterPanes FirstPaneAlone(int width, int height);

// Where a load puts the bar: three quarters of the screen y of the frame's lower edge, truncated,
// so the share of the timeline grows the lower the frame stands.
int LoadSplitterPosition(int frameBottom);
