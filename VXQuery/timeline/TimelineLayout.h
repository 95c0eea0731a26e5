// The model of one loaded window: its runs and their lines, the bar of every run, which runs were
// cut at either end, and what each bar's executable is. A load builds it apart, whole, and hands
// it to the interface thread in one step (see TimelineSession).
#pragma once

#include "BarRect.h"
#include "DecorationCaches.h"
#include "StatusLine.h"
#include "VXQuery/inspect/ExecutableInspector.h"
#include "VXQuery/inspect/NetworkInspection.h"
#include "VXQuery/store/ProcessWindow.h"
#include "VXQuery/store/TimeWindow.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

struct TimelineLayout {
    ProcessWindow processWindow;                            // the runs, their lines and Paths.IDs
    std::map<std::int32_t, Rect> bars;                      // process ID -> bar
    std::set<std::int32_t> startedBefore;                   // runs cut at the window start
    std::set<std::int32_t> endsAfter;                       // runs cut at the window end
    std::map<std::int32_t, std::string> pathByProcess;      // process ID -> executable path
    std::map<std::int32_t, SharedIcon> iconsByPath;         // Paths.ID -> icon of the bars
    std::map<std::int32_t, std::string> productNameByPath;  // Paths.ID -> name of the bars
    // What the load learned of each network path of the bars, for the interface thread, which
    // never asks the network itself; nothing for a path that did not answer in time.
    std::map<std::string, std::optional<ExecutableFacts>> networkExecutables;
};

// Rebuilds the bars and the cut sets of layout from its runs and lines as they stand in window,
// gathers the decorations from store (see GatherDecorations), and shows "Queried at " and the
// local time on status. Runs on the loading worker and takes no lock, since the status text waits
// for the interface thread. Reports as View_Events.
void BuildLayout(const Store& store, const TimeWindow& window, TimelineLayout& layout,
                 DecorationCaches& caches, ExecutableInspector& inspector, StatusLine& status);
