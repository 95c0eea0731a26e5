// The timeline view's paint routine: the bars of the model painted into the device context that
// the scroll kit prepared (its viewport origin already moved by the scroll position).
#pragma once

#include "VXQuery/timeline/TimelineSession.h"

#include <windows.h>

// Nothing while the model is not ready. Otherwise the paint font is selected, the background
// colour is the bar colour and the text colour white for the whole paint, both brushes are
// created, and the plan of PlanTimelinePaint for the context's clip box is carried out; everything
// is put back and deleted at the end. Failures are reported as Draw.
void PaintTimeline(HDC dc, const TimelineSession& shown);
