#include "DialogPlacement.h"

#include <algorithm>

namespace {

// Between the dialog and what it steps aside from, so that the edge of a bar stays visible.
constexpr int Gap = 8;

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// place moved by the least that puts it inside area; its top left wins where it is larger.
Rect MovedInto(const Rect& place, const Rect& area) {
    const int left = std::max(area.left, std::min(place.left, area.right - place.Width()));
    const int top = std::max(area.top, std::min(place.top, area.bottom - place.Height()));
    return {left, top, left + place.Width(), top + place.Height()};
}

Rect At(const Rect& place, int left, int top) {
    return {left, top, left + place.Width(), top + place.Height()};
}

}  // namespace

Rect DialogHome(const Rect& frame, int width, int height, const Rect& workArea) {
    return MovedInto({frame.right - width, frame.top, frame.right, frame.top + height}, workArea);
}

Rect PlacedAside(const Rect& place, const Rect& shown, const Rect& workArea) {
    if (!Overlap(place, shown)) {
        return place;
    }
    const Rect sides[] = {
        At(place, place.left, shown.bottom + Gap),
        At(place, place.left, shown.top - Gap - place.Height()),
        At(place, shown.right + Gap, place.top),
        At(place, shown.left - Gap - place.Width(), place.top),
    };
    for (const Rect& side : sides) {
        const Rect moved = MovedInto(side, workArea);
        if (!Overlap(moved, shown)) {
            return moved;
        }
    }
    return place;
}
