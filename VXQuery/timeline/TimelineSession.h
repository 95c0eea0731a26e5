// The timeline across loads: the window on show, the model of the last load that kept runs with
// the flag through which the loading worker hands it over, the selection, and what the loads
// remember of executables.
#pragma once

#include "DecorationCaches.h"
#include "TimelineLayout.h"
#include "VXQuery/store/TimeWindow.h"

#include <atomic>
#include <cstdint>

// One for the whole program. The worker clears ready, builds the new model apart and puts it in
// place in one step, then sets ready; the interface thread reads the model only while ready is
// set, so the worker may let go of the old model early, once the new window holds runs. The window
// is moved by the interface thread, only while no load is under way, before it starts the load of
// the new window; a navigation that finds no runs puts back the window it moved from, while ready
// is clear. The selection is the interface thread's alone, and survives every load; the caches are
// the worker's alone.
struct TimelineSession {
    TimeWindow window;
    TimelineLayout layout;
    std::atomic<bool> ready{false};
    std::int32_t selectedProcess = 0;  // 0: none
    DecorationCaches caches;

    // Release on set and acquire on read, so that a reader that sees true also sees every write
    // the worker made before setting it.
    void SetReady(bool value) { ready.store(value, std::memory_order_release); }
    bool IsReady() const { return ready.load(std::memory_order_acquire); }
};
