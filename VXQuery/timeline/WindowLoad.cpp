// Loading a window: the rows, read literally or through the index, then their lines, then the
// model built from them.
#include "WindowLoad.h"

#include "LineAssignment.h"
#include "VXQuery/store/RunIndex.h"

#include <utility>

namespace {

// A run whose times could not be read has no place in time and gets no bar; on a line it would
// only block it, leaving that line empty above the runs that could be placed.
std::int32_t AssignAfter(std::int32_t kept, ProcessWindow& window) {
    window.assignmentList.remove_if([](const ProcessSpan& run) {
        return run.creation.is_special() || run.destruction.is_special();
    });
    if (kept > 0) {
        AssignLines(std::move(window.assignmentList), window.lineMap, window.lineCount);
    }
    window.assignmentList.clear();
    return kept;
}

}  // namespace

std::int32_t LoadWindow(const Store& store, ProcessWindow& window) {
    return AssignAfter(ReadWindowRuns(store, window), window);
}

std::int32_t LoadWindow(ProcessWindow& window, RunIndex& index) {
    return AssignAfter(ReadWindowRuns(window, index, RunIndex::WorkerWait), window);
}

RunSource::RunSource(RunIndex& index) : store_(index.IndexedStore()), index_(&index) {}

std::int32_t RunSource::Load(ProcessWindow& window) const {
    return index_ != nullptr ? LoadWindow(window, *index_) : LoadWindow(store_, window);
}

std::optional<TimelineLayout> LoadTimeline(const RunSource& source, const WindowRequest& request,
                                           DecorationCaches& caches, ExecutableInspector& inspector,
                                           StatusLine& status,
                                           const std::function<void()>& beforeBuild) {
    std::optional<TimelineLayout> loaded(std::in_place);
    loaded->processWindow.filter = request.filter;
    loaded->processWindow.pathText = request.pathText;
    if (source.Load(loaded->processWindow) == 0) {
        return std::nullopt;
    }
    if (beforeBuild) {
        beforeBuild();
    }
    BuildLayout(source.ReadsFrom(), request.window, *loaded, caches, inspector, status);
    return loaded;
}
