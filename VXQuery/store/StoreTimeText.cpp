// A duration summary parses two texts per run over the whole store, and time_from_string builds
// strings and streams for each; the canonical form needs none of that.
#include "StoreTimeText.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace {

// The engine's DATETIME text, 'd' standing for a digit.
const char Layout[] = "dddd-dd-dd dd:dd:dd";

// Checked in order, so a shorter text stops at its terminator and is never read past it.
bool MatchesLayout(const char* text) {
    for (int i = 0; Layout[i] != '\0'; ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (Layout[i] == 'd' ? !digit : text[i] != Layout[i]) {
            return false;
        }
    }
    return text[sizeof(Layout) - 1] == '\0';
}

unsigned short Number(const char* text, int at, int count) {
    unsigned short value = 0;
    for (int i = at; i < at + count; ++i) {
        value = static_cast<unsigned short>(value * 10 + (text[i] - '0'));
    }
    return value;
}

// Reads exactly the form DATETIME gives, inside the calendar range Boost accepts; false for
// anything else, which is left to time_from_string.
bool ReadCanonical(const char* text, Time& result) {
    if (!MatchesLayout(text)) {
        return false;
    }
    const unsigned short year = Number(text, 0, 4);
    const unsigned short month = Number(text, 5, 2);
    const unsigned short day = Number(text, 8, 2);
    const unsigned short hour = Number(text, 11, 2);
    const unsigned short minute = Number(text, 14, 2);
    const unsigned short second = Number(text, 17, 2);
    if (year < 1400 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 ||
        second > 59 || day > boost::gregorian::gregorian_calendar::end_of_month_day(year, month)) {
        return false;
    }
    result = Time(boost::gregorian::date(year, month, day),
                  boost::posix_time::time_duration(hour, minute, second));
    return true;
}

}  // namespace

bool ReadStoreTime(const char* text, Time& result) {
    if (text != nullptr && ReadCanonical(text, result)) {
        return true;
    }
    return ParseTime(text, result);
}

Duration DurationOfSeconds(std::int64_t seconds) {
    return boost::posix_time::hours(static_cast<long>(seconds / 3600)) +
           boost::posix_time::seconds(static_cast<long>(seconds % 3600));
}
