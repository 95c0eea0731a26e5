// What each bar shows besides itself: its executable's path, and that executable's icon and
// product name. Both are read from the file while the caches keep them, once per file for an
// icon and once per Paths.ID for a product name; the model keeps those of its own bars.
#pragma once

#include "TimelineLayout.h"

#include <chrono>

// How long a load waits in all for the executables on network paths to answer.
inline constexpr std::chrono::milliseconds NetworkAnswerWait{2000};

// Refills the layout's pathByProcess, path-key map, icons, product names and what the network
// paths answered, from the executables store names, taking what caches keep and adding to them
// what is read. Only local paths and, on threads of their own and for networkWait at most, network
// paths are inspected; a device or relative path counts as a missing executable. window's zoom
// decides how often a file that gave nothing is asked again. Reports as Draw.
void GatherDecorations(const Store& store, const TimeWindow& window, TimelineLayout& layout,
                       DecorationCaches& caches, ExecutableInspector& inspector,
                       std::chrono::milliseconds networkWait = NetworkAnswerWait);
