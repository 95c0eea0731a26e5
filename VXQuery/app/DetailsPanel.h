// The details panel's content: the icon and the six lines about one run that the last
// "View Process..." built, kept until the next build whatever the selection does meanwhile.
#pragma once

#include "VXQuery/inspect/ExecutableInspector.h"
#include "VXQuery/store/ProcessWindow.h"
#include "VXQuery/store/RunIndex.h"
#include "VXQuery/timeline/PaintOperation.h"
#include "VXQuery/timeline/TimelineLayout.h"

#include <cstdint>
#include <optional>
#include <string>

struct DetailsPanel {
    std::int32_t processId = 0;  // the run last built for; 0 before the first build
    SharedIcon icon;             // held, so that the icon cache never destroys it under the panel
    std::string detailsText;     // lines joined by CR LF
    // Set by a build; the next paint that draws the details sizes the scroll area to the text.
    bool scrollSizePending = false;
};

// Rebuilds icon and text for panel.processId: user and CRC from the store, path, product name,
// description and binary kind from the executable, total run time for a non-zero CRC (from the
// run index's totals when it answers at once, else summed over the store), times from the run
// map. A run without a Paths.ID gets no query and keeps its icon. Only a local executable is asked
// here; a network one is described by what the load learned of it, and a device or relative path
// as missing. Returns the provisional scroll size, which the panel takes at once. Runs on the
// interface thread while the model is ready; reports as VXTimeInfo.
Paint::ScrollSize BuildDetails(DetailsPanel& panel, const TimelineLayout& layout,
                               const ProcessWindow& window, ExecutableInspector& inspector,
                               RunIndex& index);

// "View Process...": builds for the selected run when there is one and the model is ready;
// nothing otherwise.
std::optional<Paint::ScrollSize> ViewSelectedProcess(DetailsPanel& panel,
                                                     const TimelineLayout& layout,
                                                     const ProcessWindow& window,
                                                     ExecutableInspector& inspector,
                                                     RunIndex& index);
