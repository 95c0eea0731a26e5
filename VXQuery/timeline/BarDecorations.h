// What each bar shows besides itself: its executable's path, and that executable's icon and
// product name, read from disk once per Paths.ID for the life of the program.
#pragma once

#include "TimelineLayout.h"

// Refills pathByProcess and the window's path-key map for every bar, and
// adds what is missing to the icon and product-name caches. Reports as Draw.
void GatherDecorations(TimelineLayout& layout, ProcessWindow& window,
                       ExecutableInspector& inspector);
