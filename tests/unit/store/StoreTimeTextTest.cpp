#include "VXQuery/store/StoreTimeText.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

namespace {

// What time_from_string itself makes of the text: the time, or no time when it throws.
bool ParsedByBoost(const char* text, Time& result) {
    try {
        result = boost::posix_time::time_from_string(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

const char* const Texts[] = {
    "2013-04-29 14:05:09",
    "2013-04-29 00:00:00",
    "2013-12-31 23:59:59",
    "2012-02-29 12:00:00",
    "1400-01-01 00:00:00",
    "9999-12-31 23:59:59",
    "1399-12-31 23:59:59",
    "1000-01-01 00:00:00",
    "2013-02-29 12:00:00",
    "2013-04-31 12:00:00",
    "2013-13-01 12:00:00",
    "2013-00-10 12:00:00",
    "2013-04-00 12:00:00",
    "2013-04-29 24:00:00",
    "2013-04-29 25:30:00",
    "2013-04-29 13:75:00",
    "2013-04-29 13:00:60",
    "2013-04-29 14:05:09.250000",
    "2013-04-29 14:05",
    "2013-04-29",
    "2013-4-29 1:02:03",
    "2013/04/29 14:05:09",
    "2013-04-29 14:05:09 ",
    " 2013-04-29 14:05:09",
    "2013-04-29T14:05:09",
    "2013-04-29 -01:00:00",
    "not-a-date-time",
    "",
    "garbage",
};

TEST(StoreTimeText, ReadsEveryTextExactlyAsTimeFromString) {
    for (const char* text : Texts) {
        Time expected(boost::posix_time::min_date_time);
        Time actual(boost::posix_time::min_date_time);
        const bool expectedRead = ParsedByBoost(text, expected);
        EXPECT_EQ(ReadStoreTime(text, actual), expectedRead) << text;
        EXPECT_EQ(actual, expected) << text;
    }
    Time untouched(boost::posix_time::min_date_time);
    EXPECT_FALSE(ReadStoreTime(nullptr, untouched));
    EXPECT_EQ(untouched, Time(boost::posix_time::min_date_time));
}

// The seconds of the texts read directly lie as far apart as the times read from them, across
// leap days, month ends and the calendar's bounds; the engine's own form always has them.
TEST(StoreTimeText, CanonicalSecondsLieAsFarApartAsTheTimes) {
    const Time origin(boost::gregorian::date(1970, 1, 1));
    for (const char* text : Texts) {
        const std::optional<std::int64_t> second = CanonicalSecond(text);
        Time time;
        if (second) {
            ASSERT_TRUE(ReadStoreTime(text, time)) << text;
            EXPECT_EQ(*second, (time - origin).total_seconds()) << text;
        }
    }
    for (const char* text : {"2013-04-29 14:05:09", "2012-02-29 12:00:00", "2013-12-31 23:59:59",
                             "1400-01-01 00:00:00", "9999-12-31 23:59:59"}) {
        EXPECT_TRUE(CanonicalSecond(text)) << text;
    }
    EXPECT_FALSE(CanonicalSecond(nullptr));
}

}  // namespace
