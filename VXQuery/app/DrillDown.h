// The Query command's drill-down: a typed year, month or day becomes the date box's list of its
// months, days or hours that hold runs, so that the user can pick the next step. Each period is
// one probe of the store, run on the interface thread; the list is filled but not opened. The
// figures of its items (their runs and run time) follow, for the bars that show how busy each was.
// Each returns what the date box shows.
#pragma once

#include "CommandContext.h"

#include <string>

// "2013": its months that hold runs, as "2013-04". A text that is not a year from 1400 to 9999
// shows "Input expected YYYY" and keeps the date box as it was.
FrameUpdate ListMonths(const CommandContext& context, const std::string& text);

// "2013-04": its days that hold runs, as "2013-04-29". The list and text are emptied first, so a
// text that is not a month shows "Input expected YYYY-MM" over an empty list.
FrameUpdate ListDays(const CommandContext& context, const std::string& text);

// "2013-04-29": its hours that hold runs, as "2013-04-29 13:00". A text that is not a date shows
// "Input expected YYYY-MM-DD" and keeps the date box as it was.
FrameUpdate ListHours(const CommandContext& context, const std::string& text);
