// What a paint of the details panel draws, computed from the model and the panel alone: the
// minute ruler, and while a run is selected the icon and the details text of the last build.
#pragma once

#include "DetailsPanel.h"
#include "VXQuery/geometry/PixelSize.h"
#include "VXQuery/timeline/PaintOperation.h"
#include "VXQuery/timeline/TimelineSession.h"

#include <optional>
#include <vector>

// Measures text as the painter will draw it: the platform's DrawText with only DT_CALCRECT on
// bounds, in the panel's font. Returns bounds as that call leaves them; a failure is the
// measurer's to report (VXTimeInfo).
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    virtual Rect Measure(const std::string& text, const Rect& bounds) = 0;
};

// A details paint: what it draws and, beside it, the scroll size it asks the window for: not a
// drawing but what the window does after it, its scroll position to the origin without a redraw,
// then its scrollable size to this one with a redraw.
struct DetailsPlan {
    std::vector<Paint::Operation> operations;
    std::optional<PixelSize> scrollSize;
};

// The operations in drawing order; none at all while the model is not ready. The first paint
// after a build also asks for a scroll area that holds the measured text, and clears the pending
// flag. Failures of the drawing calls are reported as VXTimeInfo.
DetailsPlan PlanDetailsPaint(DetailsPanel& panel, const TimelineSession& shown,
                             TextMeasurer& measurer);
