// Times as the program reads, writes and shows them: Boost.Date_Time values and their text forms.
// Julian days are never computed here; the store engine converts them (see WindowFilter).
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <string>

using Time = boost::posix_time::ptime;
using Duration = boost::posix_time::time_duration;

// "2013-04-29 14:05:09", with ".250000" only for a non-zero fraction; the form placed into SQL.
// Not-a-date-time gives "not-a-date time". A failed conversion is reported and gives "".
std::string IsoText(const Time& time);

// IsoText without its last three characters: "2013-04-29 14:05" for a whole-second time.
std::string ShortIsoText(const Time& time);

// "2013-Apr-29 14:05:09"; special values as "not-a-date-time", "+infinity", "-infinity".
std::string SimpleText(const Time& time);

// "100:00:00", "-00:01:30"; special values as for times.
std::string DurationText(const Duration& duration);

// Reads "YYYY-MM-DD HH:MM[:SS]" with Boost's time_from_string. False when the text cannot be
// read; the result is then left as it was.
bool ParseTime(const char* text, Time& result);

// The current local time at whole seconds. Throws std::runtime_error when the platform cannot
// convert the calendar time to local time.
Time LocalTimeNow();

// Replaces the clock behind LocalTimeNow (tests only); null restores the system clock.
using LocalClock = Time (*)();
void SetLocalClockForTesting(LocalClock clock);
