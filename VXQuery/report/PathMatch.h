// Whether a run's path holds a text the user gave, and the runs whose paths do: the report tool's
// --match and find, and the viewer's export of a window kept to the runs of a text.
#pragma once

#include "VXQuery/store/SpanRuns.h"

#include <string_view>
#include <vector>

// True when text occurs in path, ASCII letters compared without regard to case and every other
// byte as it is: the store's paths are bytes of the Windows ANSI code page, whose letters above
// 0x7F differ between code pages, so a byte of 0x80 or above matches only itself. The empty text
// occurs in every path.
bool PathContains(std::string_view path, std::string_view text);

// Keeps the runs whose path contains text, in their order.
void KeepMatchingRuns(std::vector<SpanRun>& runs, std::string_view text);
