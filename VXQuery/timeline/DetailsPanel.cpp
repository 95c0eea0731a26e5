// Building the details of one run from the store, the executable and the loaded window.
#include "DetailsPanel.h"

#include "VXQuery/inspect/PathKind.h"
#include "VXQuery/store/DurationSummary.h"
#include "VXQuery/store/UserAndCrc.h"

#include <string>

namespace {

// The store reads made for the details report failures as this module.
const char Module[] = "VXTimeInfo";

// Any field that BuildDetails cannot fill keeps its default here, and DetailsText renders it as it
// stands.
struct ProcessDetails {
    Time start;
    Time end;
    // Stays not-a-date-time unless ReadTimes finds the run in the window's runMap.
    Duration duration{boost::posix_time::not_a_date_time};
    std::string totalDuration;
    std::string user;
    std::string path;
    std::string product;
    std::string description;
    std::string binaryKind;
    std::uint32_t crc = 0;
};

const char Missing[] = "Executable no longer exists";
const char NotAnswered[] = "Executable on the network did not answer";

// The network executable as the load found it: the interface thread never waits for a server.
void TakeNetworkAnswer(const TimelineLayout& layout, ProcessDetails& details) {
    // Both a path the load never asked about and one kept as nothing show NotAnswered; nothing
    // kept means no answer came before the load's deadline.
    const auto answer = layout.networkExecutables.find(details.path);
    if (answer == layout.networkExecutables.end() || !answer->second) {
        details.binaryKind = NotAnswered;
    } else if (!answer->second->exists) {
        details.binaryKind = Missing;
    } else {
        details.product = answer->second->product;
        details.description = answer->second->description;
        details.binaryKind = answer->second->binaryKind;
    }
}

// A run without a path in the layout leaves path, product and binary kind empty. A device or
// relative path is shown as Missing, like a local file that no longer exists. A local file is read
// here, on the calling thread.
void ReadExecutable(const TimelineLayout& layout, std::int32_t id, ExecutableInspector& inspector,
                    ProcessDetails& details) {
    const auto path = layout.pathByProcess.find(id);
    if (path == layout.pathByProcess.end()) {
        return;
    }
    details.path = path->second;
    const PathKind kind = ClassifyPath(details.path);
    if (kind == PathKind::Network) {
        TakeNetworkAnswer(layout, details);
        return;
    }
    if (kind != PathKind::Local || !inspector.Exists(details.path)) {
        details.binaryKind = Missing;
        return;
    }
    inspector.ReadProductAndDescription(details.path, details.product, details.description);
    details.binaryKind = inspector.BinaryKindText(details.path);
}

void ReadTimes(const ProcessWindow& window, std::int32_t id, ProcessDetails& details) {
    const auto run = window.runMap.find(id);
    if (run == window.runMap.end()) {
        return;
    }
    details.start = run->second.creation;
    details.end = run->second.destruction;
    details.duration = details.end - details.start;
}

// The first CR LF comes right after the total duration, so BuildDetails can record that offset and
// TakeTotal can later insert the total there.
std::string DetailsText(const ProcessDetails& details) {
    return "Start " + SimpleText(details.start) + " End " + SimpleText(details.end) + " Duration " +
           DurationText(details.duration) + " Total Duration: " + details.totalDuration + "\r\n" +
           "User: " + details.user + "\r\n" + "Path: " + details.path + "\r\n" + details.product +
           " " + details.description + "\r\n" + details.binaryKind + "\r\n" +
           "CRC: " + std::to_string(details.crc);
}

}  // namespace

// Each call is a new build: it sets the pending scroll size, counts the build and drops any total
// still owed by an earlier build. A run without a path key shows only the field labels.
PixelSize BuildDetails(DetailsPanel& panel, const TimelineLayout& layout,
                       ExecutableInspector& inspector, RunIndex& index) {
    ProcessDetails details;
    panel.scrollSizePending = true;
    ++panel.builds;
    panel.pendingTotal.reset();
    std::uint32_t pendingCrc = 0;
    const std::int32_t id = panel.processId;
    const ProcessWindow& window = layout.processWindow;
    const auto pathKey = window.pathKeyMap.find(id);
    if (pathKey != window.pathKeyMap.end()) {
        const UserAndCrc owner = ReadUserAndCrc(index.IndexedStore(), id, Module);
        details.user = owner.user;
        details.crc = owner.crc;
        ReadExecutable(layout, id, inspector, details);
        // The total is owed unless it is settled below; a CRC of 0 never asks for one.
        pendingCrc = details.crc;
        if (details.crc != 0) {
            const std::optional<std::string> total =
                IndexedDurationSummary(details.crc, index, RunIndex::InterfaceWait);
            // When the index does not answer within InterfaceWait but is still usable, the total
            // is left empty and becomes pending. An unusable index falls back to a direct summary
            // on the store.
            if (total || !index.IsUsable()) {
                details.totalDuration =
                    total ? *total : DurationSummary(index.IndexedStore(), details.crc);
                pendingCrc = 0;
            }
        }
        ReadTimes(window, id, details);
        const auto icon = layout.iconsByPath.find(pathKey->second);
        panel.icon = icon != layout.iconsByPath.end() ? icon->second : nullptr;
    }
    panel.detailsText = DetailsText(details);
    if (pendingCrc != 0) {
        // The offset is where the empty total ends. The build number tags the request so that an
        // answer for an earlier build is refused.
        panel.pendingTotal = PendingTotal{pendingCrc, panel.detailsText.find("\r\n"), panel.builds};
    }
    return PixelSize{0, 150};
}

bool TakeTotal(DetailsPanel& panel, const PendingTotal& pending, const std::string& total) {
    // The answer is stale when nothing is pending or a newer build has replaced the one it was
    // asked for; the text then stays as it is.
    if (!panel.pendingTotal || panel.pendingTotal->build != pending.build) {
        return false;
    }
    panel.detailsText.insert(pending.offset, total);
    panel.pendingTotal.reset();
    // The text has grown, so the next paint measures it again and asks for a new scroll size.
    panel.scrollSizePending = true;
    return true;
}

std::optional<PixelSize> ViewSelectedProcess(DetailsPanel& panel, const TimelineSession& shown,
                                             ExecutableInspector& inspector, RunIndex& index) {
    // Nothing is built and the panel is left as it was.
    if (shown.selectedProcess == 0 || !shown.IsReady()) {
        return std::nullopt;
    }
    panel.processId = shown.selectedProcess;
    return BuildDetails(panel, shown.layout, inspector, index);
}
