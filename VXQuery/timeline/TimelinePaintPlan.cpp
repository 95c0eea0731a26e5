// The picture of one bar: the fill, green and red marks where the run starts or ends inside the
// window (red last, so it wins where both fall on one x), the icon when the bar is wide enough to
// hold it, and a white label on the fill colour, clipped to the bar's room beside the icon's place.
// Zoomed out, most bars are a pixel or two wide: a label without room, which would draw nothing,
// is not planned, so that a window of thousands of bars paints quickly.
#include "TimelinePaintPlan.h"

#include "TimeScale.h"

#include <algorithm>
#include <limits>

namespace {

// Left of the label box: past the icon's place whenever the executable has an icon, even on a bar
// too narrow to show it.
constexpr std::int32_t IconInset = 4;
constexpr std::int32_t LabelAfterIcon = 37;
constexpr std::int32_t WidestWithoutIcon = 32;

using Operations = std::vector<Paint::Operation>;

void PlanMarks(const TimelineLayout& layout, std::int32_t id, const Rect& bar, Operations& plan) {
    if (layout.startedBefore.count(id) == 0) {
        plan.push_back(Paint::Mark{bar.left, bar.top, bar.bottom, Paint::StartMarkColour});
    }
    if (layout.endsAfter.count(id) == 0) {
        plan.push_back(Paint::Mark{bar.right, bar.top, bar.bottom, Paint::EndMarkColour});
    }
}

// The stored product name, even an empty one; else the path; else nothing.
std::string LabelOf(const TimelineLayout& layout, std::int32_t id) {
    const std::map<std::int32_t, std::int32_t>& pathKeys = layout.processWindow.pathKeyMap;
    const auto pathKey = pathKeys.find(id);
    if (pathKey != pathKeys.end()) {
        const auto product = layout.productNameByPath.find(pathKey->second);
        if (product != layout.productNameByPath.end()) {
            return product->second;
        }
    }
    const auto path = layout.pathByProcess.find(id);
    return path != layout.pathByProcess.end() ? path->second : std::string();
}

// Plans the icon when there is one to draw; returns the left edge of the label box.
std::int32_t PlanIcon(const TimelineLayout& layout, std::int32_t id, const Rect& bar,
                      Operations& plan) {
    const std::map<std::int32_t, std::int32_t>& pathKeys = layout.processWindow.pathKeyMap;
    const auto pathKey = pathKeys.find(id);
    if (pathKey == pathKeys.end()) {
        return bar.left + IconInset;
    }
    const auto icon = layout.iconsByPath.find(pathKey->second);
    if (icon == layout.iconsByPath.end()) {
        return bar.left + IconInset;
    }
    if (bar.right - bar.left > WidestWithoutIcon) {
        plan.push_back(Paint::Icon{bar.left + IconInset, bar.top + IconInset, icon->second.get()});
    }
    return bar.left + LabelAfterIcon;
}

// At one second per pixel the bars are few and every label is planned, room or not: the
// painter's clipping draws nothing of one without room. Zoomed out, only a label with room is.
void PlanBar(const TimelineSession& shown, std::int32_t id, const Rect& bar, Operations& plan) {
    const TimelineLayout& layout = shown.layout;
    const Paint::Colour fill =
        id == shown.selectedProcess ? Paint::SelectedBarColour : Paint::BarColour;
    plan.push_back(Paint::Fill{bar, fill});
    PlanMarks(layout, id, bar, plan);
    const std::string label = LabelOf(layout, id);
    Rect box = bar;
    box.left = PlanIcon(layout, id, bar, plan);
    if (!label.empty() && (!IsZoomedOut(shown.window) || box.right > box.left)) {
        plan.push_back(Paint::Text{label, box, Paint::SingleLine | Paint::VerticalCentre,
                                   Paint::LabelTextColour, fill});
    }
}

// Everything a bar may touch: its fill, the 3-unit marks centred on its edges, and an icon that
// reaches past a narrow bar's right edge.
constexpr std::int32_t MarkReach = 2;
constexpr std::int32_t IconReach = IconInset + 33;

bool Touches(const Rect& bar, const Rect& visible) {
    const std::int32_t right = std::max(bar.right + MarkReach, bar.left + IconReach);
    return bar.left - MarkReach < visible.right && right > visible.left &&
           bar.top < visible.bottom && bar.bottom > visible.top;
}

}  // namespace

std::vector<Paint::Operation> PlanTimelinePaint(const TimelineSession& shown) {
    constexpr std::int32_t Lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t Highest = std::numeric_limits<std::int32_t>::max();
    return PlanTimelinePaint(shown, Rect{Lowest, Lowest, Highest, Highest});
}

std::vector<Paint::Operation> PlanTimelinePaint(const TimelineSession& shown, const Rect& visible) {
    Operations plan;
    if (!shown.IsReady()) {
        return plan;
    }
    for (const auto& [id, bar] : shown.layout.bars) {
        if (Touches(bar, visible)) {
            PlanBar(shown, id, bar, plan);
        }
    }
    return plan;
}
