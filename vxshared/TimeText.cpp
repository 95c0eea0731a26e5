/*
 * Converts Boost times and durations to the text forms the program shows and stores, reads times
 * back from text, and gives the current local time. That time comes from a clock that tests may
 * replace; it is held atomically, so it can be swapped while other threads read it.
 */
#include "TimeText.h"

#include "TraceLog.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <atomic>

namespace {

std::atomic<LocalClock> replacedClock{nullptr};

}  // namespace

std::string IsoText(const Time& time) {
    std::string text;
    try {
        text = boost::posix_time::to_iso_extended_string(time);
    } catch (const std::exception&) {
        WriteTrace("to_iso_extended_string failed", __LINE__, "vxshared");
    }
    // Boost's extended form has 'T' at index 10, and the space replaces it. An empty text from a
    // failed conversion is left as it is.
    if (text.size() >= 11) {
        text[10] = ' ';
    }
    return text;
}

std::string ShortIsoText(const Time& time) {
    const std::string text = IsoText(time);
    return text.size() >= 3 ? text.substr(0, text.size() - 3) : std::string();
}

std::string SimpleText(const Time& time) {
    return boost::posix_time::to_simple_string(time);
}

std::string DurationText(const Duration& duration) {
    return boost::posix_time::to_simple_string(duration);
}

bool ParseTime(const char* text, Time& result) {
    if (text == nullptr) {
        return false;
    }
    try {
        result = boost::posix_time::time_from_string(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

Time LocalTimeNow() {
    const LocalClock clock = replacedClock.load();
    // Null means no replacement, so the system's clock is read, which gives whole seconds.
    return clock ? clock() : boost::posix_time::second_clock::local_time();
}

void SetLocalClockForTesting(LocalClock clock) {
    replacedClock.store(clock);
}
