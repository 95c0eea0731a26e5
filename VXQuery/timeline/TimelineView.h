// What a right click on the timeline does to the model: which bar lies under the point, the new
// selection, and the bars that must be repainted because their selection changed.
#pragma once

#include "TimelineSession.h"

#include <cstdint>
#include <optional>
#include <vector>

// A point in the view's client (device) or logical coordinates; logical = device + offset.
struct ViewPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The client point of a mouse message's position word: x and y as signed 16-bit halves, so that
// points left of or above the client area stay negative.
ViewPoint ClientPointOf(std::uint32_t position);

// The process ID of the first bar, in ascending ID, that holds the logical point. A run stored
// with ID 0 still has a bar, so "none" is not 0 here.
std::optional<std::int32_t> BarAt(const TimelineLayout& layout, ViewPoint logical);

// rect moved from logical to device coordinates.
Rect ToDevice(const Rect& rect, ViewPoint offset);

struct RightClick {
    std::vector<Rect> repaint;  // device rectangles to invalidate with erase, in this order
    bool opensMenu = false;     // a bar was hit: the context menu opens at the client point
};

// Selects the bar under client (scrolled by offset), or clears the selection when there is none:
// the previously selected bar is repainted first, then the newly selected one. While the model is
// not ready the click is ignored and nothing changes.
RightClick SelectBarAt(TimelineSession& shown, ViewPoint client, ViewPoint offset);
