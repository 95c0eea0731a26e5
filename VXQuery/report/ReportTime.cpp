// Reads command-line times by hand, digit by digit: the forms are few and fixed, and a reader that
// is strict about them rejects trailing text and impossible dates alike.
#include "ReportTime.h"

#include "TerminalText.h"

namespace {

// The number held by the digits text[at, at + count), or -1 when one of them is not a digit.
int DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool ValidDate(std::string_view text) {
    if (text[4] != '-' || text[7] != '-') {
        return false;
    }
    const int year = DigitsAt(text, 0, 4);
    const int month = DigitsAt(text, 5, 2);
    const int day = DigitsAt(text, 8, 2);
    return year >= 1400 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// The clock part after the date's separator: "HH:MM" or "HH:MM:SS".
bool ValidClock(std::string_view clock) {
    if (clock.size() != 5 && clock.size() != 8) {
        return false;
    }
    const int hour = DigitsAt(clock, 0, 2);
    const int minute = DigitsAt(clock, 3, 2);
    const bool clockOk = clock[2] == ':' && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
    if (clock.size() == 5) {
        return clockOk;
    }
    const int second = DigitsAt(clock, 6, 2);
    return clockOk && clock[5] == ':' && second >= 0 && second <= 59;
}

}  // namespace

std::optional<std::string> ReadReportTime(std::string_view text) {
    if (text.size() < 10 || !ValidDate(text)) {
        return std::nullopt;
    }
    std::string result(text.substr(0, 10));
    if (text.size() == 10) {
        return result + " 00:00:00";
    }
    if ((text[10] != ' ' && text[10] != 'T') || !ValidClock(text.substr(11))) {
        return std::nullopt;
    }
    result += ' ';
    result += text.substr(11);
    if (text.size() == 16) {
        result += ":00";
    }
    return result;
}

std::string TimeErrorText(std::string_view text) {
    return "vxreport: cannot read time \"" + TerminalText(text) +
           "\": use YYYY-MM-DD, YYYY-MM-DD HH:MM or YYYY-MM-DD HH:MM:SS";
}
