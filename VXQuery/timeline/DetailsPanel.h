// The details panel's content: the icon and the six lines about one run that the last
// "View Process..." built, kept until the next build whatever the selection does meanwhile.
#pragma once

#include "TimelineLayout.h"
#include "VXQuery/geometry/PixelSize.h"
#include "VXQuery/inspect/ExecutableInspector.h"
#include "VXQuery/store/RunIndex.h"
#include "VXQuery/timeline/TimelineSession.h"

#include <cstdint>
#include <optional>
#include <string>

// A total run time the run index could not give at once: the build leaves it out of the text
// and a worker sums it; it goes in at offset, if the panel still shows that build.
struct PendingTotal {
    std::uint32_t crc = 0;
    std::size_t offset = 0;
    unsigned build = 0;
};

struct DetailsPanel {
    std::int32_t processId = 0;  // the run last built for; 0 before the first build
    SharedIcon icon;             // held, so that the icon cache never destroys it under the panel
    std::string detailsText;     // lines joined by CR LF
    // Set by a build; the next paint that draws the details sizes the scroll area to the text.
    bool scrollSizePending = false;
    unsigned builds = 0;
    std::optional<PendingTotal> pendingTotal;
};

// Puts a total summed apart into the text of the build it was left out of, and has the next paint
// size the scroll area again; nothing when the panel was built again meanwhile.
bool TakeTotal(DetailsPanel& panel, const PendingTotal& pending, const std::string& total);

// Rebuilds icon and text for panel.processId: user and CRC from the index's store, path, product
// name, description and binary kind from the executable, total run time for a non-zero CRC (from
// the run index's totals when it answers at once, else summed over the store), times from the
// layout's run map. A run without a Paths.ID gets no query and keeps its icon. Only a local
// executable is asked here; a network one is described by what the load learned of it, and a device
// or relative path as missing. Returns the provisional scroll size, which the panel takes at once.
// Runs on the interface thread while the model is ready; reports as VXTimeInfo.
PixelSize BuildDetails(DetailsPanel& panel, const TimelineLayout& layout,
                       ExecutableInspector& inspector, RunIndex& index);

// "View Process...": builds for the selected run when there is one and the model is ready;
// nothing otherwise.
std::optional<PixelSize> ViewSelectedProcess(DetailsPanel& panel, const TimelineSession& shown,
                                             ExecutableInspector& inspector, RunIndex& index);
