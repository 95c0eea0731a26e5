// The details panel's paint routine: the minute ruler and, while a run is selected, the icon and
// text of the last build, painted into the device context that the scroll kit prepared.
#pragma once

#include "VXQuery/timeline/DetailsPanel.h"
#include "VXQuery/geometry/PixelSize.h"
#include "VXQuery/timeline/TimelineSession.h"

#include <windows.h>

#include <optional>

// Nothing while the model is not ready. Otherwise the paint font is selected, the text is
// measured and the plan of PlanDetailsPaint is carried out in the context's own colours; the font
// is put back and deleted at the end. Failures are reported as VXTimeInfo. Returns the scroll size
// that the first paint after a build asks for: the window moves its scroll position to the origin
// without a redraw, then sets that size with a redraw.
std::optional<PixelSize> PaintDetails(HDC dc, DetailsPanel& panel, const TimelineSession& shown);
