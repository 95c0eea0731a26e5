// Loading a window: its ended runs read from the store in creation order and packed onto lines,
// and the whole model of the window built from them.
#pragma once

#include "TimelineLayout.h"
#include "VXQuery/store/ProcessWindow.h"
#include "VXQuery/store/TimeWindow.h"
#include "VXQuery/store/WindowFilter.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Reads the runs of store that the window's filter selects and assigns their lines, except to runs
// whose times could not be read. Returns the number kept; when none is kept the window's runs and
// lines stay as they were. The assignment list is empty afterwards. Reports as VXQuery.
std::int32_t LoadWindow(const Store& store, ProcessWindow& window);

// The same on the index's store, reading through the index (see ReadWindowRuns): while it reads
// the store for the first time, or anew, the load waits for it up to half a minute
// (RunIndex::WorkerWait), so that the one statement over the whole store that the literal load
// runs does not hold the store that long instead.
std::int32_t LoadWindow(ProcessWindow& window, RunIndex& index);

// What one load asks for: the window, its period as BuildWindowFilter found it, and the text whose
// runs alone it keeps (see ProcessWindow::pathText), or none for every run.
struct WindowRequest {
    TimeWindow window;
    WindowBounds filter;
    std::optional<std::string> pathText;
};

// Where a load reads its runs: the store itself, literally, or through the run index kept of it.
// It refers to the store or the index, which must outlive it.
class RunSource {
  public:
    explicit RunSource(const Store& store) : store_(store) {}
    explicit RunSource(RunIndex& index);

    // The store the runs are read from, and the executables of their bars.
    const Store& ReadsFrom() const { return store_; }
    // LoadWindow on the store or through the index.
    std::int32_t Load(ProcessWindow& window) const;

  private:
    const Store& store_;
    RunIndex* index_ = nullptr;
};

// The whole model of the request's window: its runs read from source (LoadWindow), laid out and
// decorated through caches and inspector (BuildLayout), with "Queried at " shown on status.
// beforeBuild, when given, runs once runs were found, before the build. Nothing when the window
// holds no runs; then nothing was built, shown or kept.
std::optional<TimelineLayout> LoadTimeline(const RunSource& source, const WindowRequest& request,
                                           DecorationCaches& caches, ExecutableInspector& inspector,
                                           StatusLine& status,
                                           const std::function<void()>& beforeBuild = {});
