// The font of a details paint around the measuring and the carrying out of its plan.
#include "DetailsPainter.h"

#include "BrushSet.h"
#include "DrawTextMeasurer.h"
#include "GdiHolders.h"
#include "OperationPainter.h"
#include "PaintFont.h"
#include "VXQuery/app/DetailsPaintPlan.h"

#include <variant>

namespace {

std::optional<Paint::ScrollSize> RequestedScrollSize(const std::vector<Paint::Operation>& plan) {
    for (const Paint::Operation& operation : plan) {
        if (const auto* size = std::get_if<Paint::ScrollSize>(&operation)) {
            return *size;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<Paint::ScrollSize> PaintDetails(HDC dc, DetailsPanel& panel,
                                              const TimelineLayout& layout) {
    if (!layout.IsReady()) {
        return std::nullopt;
    }
    const OwnedFont font = CreatePaintFont();
    const ObjectSelection fontSelection(dc, font);
    DrawTextMeasurer measurer(dc);
    const std::vector<Paint::Operation> plan = PlanDetailsPaint(panel, layout, measurer);
    BrushSet noBrushes;
    PaintOperations(dc, plan, noBrushes, "VXTimeInfo");
    return RequestedScrollSize(plan);
}
