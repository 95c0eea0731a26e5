// The scroll arithmetic of the kit's scroll windows (the timeline view and the details panel): the
// offset of the part shown, the scrollable size, the arrow and page steps, and where each scroll
// request or wheel turn moves the offset. All in logical units, which are pixels.
#pragma once

#include "VXQuery/timeline/TimelineScroll.h"

// One direction of a scroll window.
struct ScrollAxis {
    int offset = 0;  // the logical coordinate shown at the client edge
    int total = 0;   // the scrollable size
    int client = 0;  // the client area's size
    ScrollSteps steps;

    // The largest offset: the end of the scrollable size at the client's far edge, or 0.
    int MaxOffset() const;
};

// The scroll bar's requests, as its notification codes name them.
enum class ScrollRequest { LineBack, LineForward, PageBack, PageForward, Thumb, Start, End, Other };

// Sets the scrollable size and the steps it gives (a hundredth and a tenth of it, at least 1), and
// puts the offset at 0 or, keeping it, back inside the new range.
void SetScrollTotal(ScrollAxis& axis, int total, bool resetOffset);

// offset put inside the range.
int ClampedOffset(const ScrollAxis& axis, int offset);

// Records the client size and puts the offset back inside the range.
void SetScrollClient(ScrollAxis& axis, int client);

// The offset a request moves to, within the range; thumb is the position of a thumb request.
int ScrolledOffset(const ScrollAxis& axis, ScrollRequest request, int thumb);

// The offset a wheel move gives: positive moves toward the start for the vertical wheel (up, or
// left when it scrolls sideways) and toward the end for the horizontal wheel.
int WheelOffset(const ScrollAxis& axis, const WheelMove& move, bool horizontalWheel);
