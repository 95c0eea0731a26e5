// Hit-testing and selecting bars. Bars never overlap, so at most one holds a point; a bar of zero
// width holds none and cannot be picked.
#include "TimelineView.h"

// Maps a mouse position word to a client point, finds the bar holding a logical point, and shifts
// rectangles into device coordinates. SelectBarAt joins them: it adds the scroll offset to the
// client point, hit-tests with BarAt, stores the result as the session's selection, and returns
// the device rectangles of the old and then the new selected bar.
ViewPoint ClientPointOf(std::uint32_t position) {
    ViewPoint point;
    // Casting each half through int16 keeps its sign, so a low word of 0xFFFF gives x = -1.
    point.x = static_cast<std::int16_t>(position & 0xFFFFU);
    point.y = static_cast<std::int16_t>(position >> 16);
    return point;
}

std::optional<std::int32_t> BarAt(const TimelineLayout& layout, ViewPoint logical) {
    for (const auto& [id, bar] : layout.bars) {
        if (BarContains(bar, logical.x, logical.y)) {
            return id;
        }
    }
    return std::nullopt;
}

Rect ToDevice(const Rect& rect, ViewPoint offset) {
    return Rect{rect.left - offset.x, rect.top - offset.y, rect.right - offset.x,
                rect.bottom - offset.y};
}

RightClick SelectBarAt(TimelineSession& shown, ViewPoint client, ViewPoint offset) {
    RightClick click;
    if (!shown.IsReady()) {
        return click;
    }
    const std::map<std::int32_t, Rect>& bars = shown.layout.bars;
    // The old bar is looked up before the selection is overwritten below, so it can still be
    // repainted.
    const auto previous = bars.find(shown.selectedProcess);
    if (previous != bars.end()) {
        click.repaint.push_back(ToDevice(previous->second, offset));
    }
    const std::optional<std::int32_t> hit =
        BarAt(shown.layout, ViewPoint{client.x + offset.x, client.y + offset.y});
    shown.selectedProcess = hit.value_or(0);
    if (hit) {
        click.repaint.push_back(ToDevice(bars.at(*hit), offset));
        click.opensMenu = true;
    }
    return click;
}
