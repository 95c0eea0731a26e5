// What each bar shows besides itself: its executable's path, and that executable's icon and
// product name. Product names are read from disk once per Paths.ID for the life of the program;
// icons once per file while the icon cache keeps them.
#pragma once

#include "TimelineLayout.h"

#include <chrono>

// How long a load waits in all for the executables on network paths to answer.
inline constexpr std::chrono::milliseconds NetworkAnswerWait{2000};

// Refills pathByProcess, the window's path-key map, the window's icons and what the network paths
// answered, from the executables store names, and adds what is missing to the icon and
// product-name caches. Only local paths and, on threads of their own and for networkWait at most,
// network paths are inspected; a device or relative path counts as a missing executable. Reports
// as Draw.
void GatherDecorations(const Store& store, TimelineLayout& layout, ProcessWindow& window,
                       ExecutableInspector& inspector,
                       std::chrono::milliseconds networkWait = NetworkAnswerWait);
