// The resources of a timeline paint around the carrying out of its plan.
#include "TimelinePainter.h"

#include "BrushSet.h"
#include "GdiCanvas.h"
#include "PaintFont.h"
#include "PaintValues.h"
#include "VXQuery/geometry/Rect_win.h"
#include "VXQuery/timeline/TimelinePaintPlan.h"
#include "vxshared/GdiOwners_win.h"

namespace {

// Only the bars that reach into the part being painted; all of them when the clip box is unknown.
std::vector<Paint::Operation> PlanOfClipBox(HDC dc, const TimelineSession& shown) {
    RECT clip = {};
    if (GetClipBox(dc, &clip) == ERROR) {
        return PlanTimelinePaint(shown);
    }
    return PlanTimelinePaint(shown, FromWinRect(clip));
}

}  // namespace

// The declarations run in reverse at the end: the text colour, the background colour and the
// font are put back before the brushes and then the font are deleted.
void PaintTimeline(HDC dc, const TimelineSession& shown) {
    if (!shown.IsReady()) {
        return;
    }
    const OwnedFont font = CreatePaintFont();
    BrushSet brushes{Paint::BarColour, Paint::SelectedBarColour};
    const ObjectSelection fontSelection(dc, font.get());
    const BackgroundColourChange background(dc, ToColorRef(Paint::BarColour));
    const TextColourChange text(dc, ToColorRef(Paint::LabelTextColour));
    GdiCanvas canvas(dc, brushes, "Draw");
    Paint::PaintOperations(PlanOfClipBox(dc, shown), canvas);
}
