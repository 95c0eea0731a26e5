// The Query command (40069): the date box's text, told apart by its length alone, asks either for
// a drill-down list or for the window that begins at a typed date and time.
#pragma once

#include "CommandContext.h"

#include <string>

// 4, 7 and 10 characters: the months of a year, the days of a month, the hours of a day that hold
// runs; 16: JumpToTypedTime; any other length: nothing at all. Interface thread.
FrameUpdate RunQuery(const CommandContext& context);

// Loads the window that begins at text ("2013-04-29 13:00", read by Boost's time_from_string)
// through the query worker, from any state of the model, so that it loads the first window after
// start-up; the previous window is not kept. Unreadable text shows "Input not in YYYY-MM-DD
// HH:MM:SS format.". Nothing while a load is under way. Interface thread.
FrameUpdate JumpToTypedTime(const CommandContext& context, const std::string& text);
