// The details panel's picture: ruler labels along the top, the icon at (10, 30) and the details
// below and right of it, in the device context's own colours.
#include "DetailsPaintPlan.h"

#include "MinuteRuler.h"

namespace {

constexpr std::int32_t IconLeft = 10;
constexpr std::int32_t DetailsLeft = 50;
constexpr std::int32_t DetailsTop = 30;
constexpr Rect MeasureBounds{0, 0, 1600, 900};

// The CR LF pairs break the lines, so the text is laid out without single-line or word-break
// formats.
void PlanDetails(DetailsPanel& panel, TextMeasurer& measurer, DetailsPlan& plan) {
    if (panel.icon != nullptr) {
        plan.operations.push_back(Paint::Icon{IconLeft, DetailsTop, panel.icon.get()});
    }
    const Rect measured = measurer.Measure(panel.detailsText, MeasureBounds);
    const Rect box{DetailsLeft, DetailsTop, measured.right + DetailsLeft,
                   measured.bottom + DetailsTop};
    if (panel.scrollSizePending) {
        plan.scrollSize = PixelSize{box.right, box.bottom};
        panel.scrollSizePending = false;
    }
    plan.operations.push_back(
        Paint::Text{panel.detailsText, box, Paint::VerticalCentre, std::nullopt, std::nullopt});
}

}  // namespace

DetailsPlan PlanDetailsPaint(DetailsPanel& panel, const TimelineSession& shown,
                             TextMeasurer& measurer) {
    DetailsPlan plan;
    if (!shown.IsReady()) {
        return plan;
    }
    DrawMinuteRuler(shown.window, plan.operations);
    if (shown.selectedProcess != 0) {
        PlanDetails(panel, measurer, plan);
    }
    return plan;
}
