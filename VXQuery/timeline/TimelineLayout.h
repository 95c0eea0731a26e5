// The model of the timeline on screen: the bar of every run of the window, which runs were cut
// at either end, what each bar's executable is, and the flag through which the loading worker
// hands a complete model to the interface thread.
#pragma once

#include "BarRect.h"
#include "IconCache.h"
#include "StatusLine.h"
#include "VXQuery/inspect/ExecutableInspector.h"
#include "VXQuery/inspect/NetworkInspection.h"
#include "VXQuery/store/ProcessWindow.h"
#include "VXQuery/store/TimeWindow.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

// One for the whole program. The worker clears ready before it writes any member and sets it
// after its last write; the interface thread reads nothing here while ready is clear, except
// selectedProcess, which only it touches, and the window, which it moves only while no load is
// under way. The icon cache is the worker's alone.
struct TimelineLayout {
    TimeWindow window;
    std::map<std::int32_t, Rect> bars;               // process ID -> bar
    std::map<std::int32_t, SharedIcon> iconsByPath;  // Paths.ID -> icon, for the window's bars
    std::atomic<bool> ready{false};
    std::set<std::int32_t> startedBefore;                   // runs cut at the window start
    std::set<std::int32_t> endsAfter;                       // runs cut at the window end
    std::map<std::int32_t, std::string> productNameByPath;  // Paths.ID -> name; never emptied
    std::map<std::int32_t, std::string> pathByProcess;      // process ID -> executable path
    std::int32_t selectedProcess = 0;                       // 0: none
    // What the load learned of each network path of the window's bars, for the interface thread,
    // which never asks the network itself; nothing for a path that did not answer in time.
    std::map<std::string, std::optional<ExecutableFacts>> networkExecutables;
    IconCache iconCache;  // the icons read lately, which iconsByPath shares

    // Release on set and acquire on read, so that a reader that sees true also sees every write
    // the worker made before setting it.
    void SetReady(bool value) { ready.store(value, std::memory_order_release); }
    bool IsReady() const { return ready.load(std::memory_order_acquire); }
};

// Rebuilds the bars and the cut sets from window's runs and lines, gathers the decorations from
// store, and shows "Queried at " and the local time on status. Runs on the loading worker and
// takes no lock, since the status text waits for the interface thread. Reports as View_Events.
void BuildLayout(const Store& store, TimelineLayout& layout, ProcessWindow& window,
                 ExecutableInspector& inspector, StatusLine& status);
