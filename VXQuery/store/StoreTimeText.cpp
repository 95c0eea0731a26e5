// A duration summary parses two texts per run over the whole store, and time_from_string builds
// strings and streams for each; the canonical form needs none of that.
#include "StoreTimeText.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

namespace {

// The value of a digit, or more than 9 for any other character.
unsigned DigitAt(const char* text, int at) {
    return static_cast<unsigned>(static_cast<unsigned char>(text[at])) - '0';
}

bool IsDigitAt(const char* text, int at) {
    return DigitAt(text, at) <= 9;
}

// Whether the text has the engine's DATETIME form, "dddd-dd-dd dd:dd:dd" with d a digit. Checked
// in order, so a shorter text stops at its terminator and is never read past it.
bool MatchesLayout(const char* text) {
    return IsDigitAt(text, 0) && IsDigitAt(text, 1) && IsDigitAt(text, 2) && IsDigitAt(text, 3) &&
           text[4] == '-' && IsDigitAt(text, 5) && IsDigitAt(text, 6) && text[7] == '-' &&
           IsDigitAt(text, 8) && IsDigitAt(text, 9) && text[10] == ' ' && IsDigitAt(text, 11) &&
           IsDigitAt(text, 12) && text[13] == ':' && IsDigitAt(text, 14) && IsDigitAt(text, 15) &&
           text[16] == ':' && IsDigitAt(text, 17) && IsDigitAt(text, 18) && text[19] == '\0';
}

unsigned short TwoDigits(const char* text, int at) {
    return static_cast<unsigned short>(DigitAt(text, at) * 10 + DigitAt(text, at + 1));
}

// The fields of a text in exactly the form DATETIME gives, inside the calendar range Boost
// accepts; nothing for anything else, which is left to time_from_string.
struct CanonicalFields {
    unsigned short year, month, day, hour, minute, second;
};

std::optional<CanonicalFields> ReadFields(const char* text) {
    if (text == nullptr || !MatchesLayout(text)) {
        return std::nullopt;
    }
    const CanonicalFields fields{
        static_cast<unsigned short>(TwoDigits(text, 0) * 100 + TwoDigits(text, 2)),
        TwoDigits(text, 5),
        TwoDigits(text, 8),
        TwoDigits(text, 11),
        TwoDigits(text, 14),
        TwoDigits(text, 17)};
    if (fields.year < 1400 || fields.month < 1 || fields.month > 12 || fields.day < 1 ||
        fields.hour > 23 || fields.minute > 59 || fields.second > 59 ||
        fields.day >
            boost::gregorian::gregorian_calendar::end_of_month_day(fields.year, fields.month)) {
        return std::nullopt;
    }
    return fields;
}

// Days from 1970-01-01 in the proleptic Gregorian calendar, for years from 1 on: the year is
// counted from March, so that the leap day comes last.
std::int64_t DaysFromEpoch(unsigned year, unsigned month, unsigned day) {
    const unsigned fromMarch = month > 2 ? month - 3 : month + 9;
    const unsigned y = month > 2 ? year : year - 1;
    const unsigned era = y / 400;
    const unsigned yearOfEra = y - era * 400;
    const unsigned dayOfYear = (153 * fromMarch + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return std::int64_t{era} * 146097 + dayOfEra - 719468;
}

}  // namespace

bool ReadStoreTime(const char* text, Time& result) {
    const std::optional<CanonicalFields> fields = ReadFields(text);
    if (!fields) {
        return ParseTime(text, result);
    }
    result = Time(boost::gregorian::date(fields->year, fields->month, fields->day),
                  boost::posix_time::time_duration(fields->hour, fields->minute, fields->second));
    return true;
}

std::optional<std::int64_t> CanonicalSecond(const char* text) {
    const std::optional<CanonicalFields> fields = ReadFields(text);
    if (!fields) {
        return std::nullopt;
    }
    return DaysFromEpoch(fields->year, fields->month, fields->day) * 86400 + fields->hour * 3600 +
           fields->minute * 60 + fields->second;
}

Duration DurationOfSeconds(std::int64_t seconds) {
    return boost::posix_time::hours(static_cast<long>(seconds / 3600)) +
           boost::posix_time::seconds(static_cast<long>(seconds % 3600));
}
