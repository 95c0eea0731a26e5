// The timeline pane rendered to a file rather than a window: the same paint, font, colours and
// order as the view's, on the view's own background, in a bitmap written as PNG.
#pragma once

#include "VXQuery/timeline/TimelineSession.h"

#include <filesystem>

// The top width x height pixels of the pane showing the timeline (the view scrolled to the top),
// as PaintTimeline draws them over the system's window colour, written to path. A model that is
// not ready gives the bare background. False when the bitmap cannot be made or the file not
// written, each failure reported as Draw.
bool RenderTimelinePng(const TimelineSession& shown, int width, int height,
                       const std::filesystem::path& path);
