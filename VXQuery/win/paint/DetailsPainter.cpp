// The font of a details paint around the measuring and the carrying out of its plan.
#include "DetailsPainter.h"

#include "BrushSet.h"
#include "DrawTextMeasurer.h"
#include "GdiCanvas.h"
#include "PaintFont.h"
#include "VXQuery/timeline/DetailsPaintPlan.h"
#include "vxshared/GdiOwners_win.h"

std::optional<PixelSize> PaintDetails(HDC dc, DetailsPanel& panel, const TimelineSession& shown) {
    if (!shown.IsReady()) {
        return std::nullopt;
    }
    const OwnedFont font = CreatePaintFont();
    const ObjectSelection fontSelection(dc, font.get());
    DrawTextMeasurer measurer(dc);
    const DetailsPlan plan = PlanDetailsPaint(panel, shown, measurer);
    BrushSet noBrushes;
    GdiCanvas canvas(dc, noBrushes, "VXTimeInfo");
    Paint::PaintOperations(plan.operations, canvas);
    return plan.scrollSize;
}
