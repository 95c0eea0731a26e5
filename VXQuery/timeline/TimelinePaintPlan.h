// What a paint of the timeline draws, computed from the timeline alone (its model, selection and
// scale): for each bar in ascending process ID its fill, its start and end marks, its icon and its
// label.
#pragma once

#include "PaintOperation.h"
#include "TimelineSession.h"

#include <vector>

// The operations in drawing order; none at all while the model is not ready. Failures of the
// drawing calls are reported as Draw.
std::vector<Paint::Operation> PlanTimelinePaint(const TimelineSession& shown);

// The same, leaving out the bars that draw nothing inside visible (logical units, right and
// bottom excluded), such as those outside the update region of a paint; what is drawn inside
// visible, and in which order, is the same.
std::vector<Paint::Operation> PlanTimelinePaint(const TimelineSession& shown, const Rect& visible);
