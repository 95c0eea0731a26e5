// The times the report tool is given on its command line, read into the text form the store's
// DATETIME gives ("YYYY-MM-DD HH:MM:SS"), which is also the form its filters compare.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Reads "YYYY-MM-DD", "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (a "T" may stand for the space)
// into "YYYY-MM-DD HH:MM:SS"; a date alone is midnight. Nothing else is read: the date must exist
// in the Gregorian calendar, the year lie in 1400..9999 (what the viewer's time values hold), the
// hour in 0..23 and minutes and seconds in 0..59.
std::optional<std::string> ReadReportTime(std::string_view text);

// The one error line for a time that cannot be read, naming it (as TerminalText shows it) and the
// forms that can.
std::string TimeErrorText(std::string_view text);
