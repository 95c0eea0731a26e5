/*
 * Checks the text forms that TimeText gives for times and durations, and ParseTime, which reads
 * store text into a Time. A failed parse leaves the caller's value unchanged. A time stored
 * through SQLite's DATETIME is expected back without its fraction of a second.
 */
#include "support/TestEnvironment.h"
#include "vxshared/StoreConnection.h"
#include "vxshared/TimeText.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

namespace {

using boost::posix_time::hours;
using boost::posix_time::seconds;
using boost::posix_time::time_from_string;

// A default-built boost ptime is not-a-date-time, the unset value used below.
const Time Unset;

TEST(TimeText, TextForms) {
    const Time whole = time_from_string("2013-04-29 14:05:09");
    const Time fraction = time_from_string("2013-04-29 14:05:09.250000");
    struct Case {
        std::string actual;
        std::string expected;
    };
    const Case cases[] = {
        {IsoText(whole), "2013-04-29 14:05:09"},
        {IsoText(fraction), "2013-04-29 14:05:09.250000"},
        {IsoText(Unset), "not-a-date time"},
        {IsoText(Time(boost::posix_time::pos_infin)), "+infinity"},
        {ShortIsoText(time_from_string("2013-04-29 14:05:00")), "2013-04-29 14:05"},
        {SimpleText(whole), "2013-Apr-29 14:05:09"},
        {SimpleText(fraction), "2013-Apr-29 14:05:09.250000"},
        {SimpleText(Unset), "not-a-date-time"},
        {DurationText(hours(100)), "100:00:00"},
        {DurationText(seconds(-90)), "-00:01:30"},
        {DurationText(Duration(boost::posix_time::not_a_date_time)), "not-a-date-time"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(TimeText, ParseTimeReadsStoreTextAndLeavesTheResultOnFailure) {
    Time parsed;
    ASSERT_TRUE(ParseTime("2013-04-29 14:05:09", parsed));
    EXPECT_EQ(parsed, time_from_string("2013-04-29 14:05:09"));

    // A date alone and month 13 both fail, and kept still holds the earlier time afterwards.
    for (const char* unreadable : {"", "garbage", "2013-13-45 10:00:00", "2013-04-29"}) {
        Time kept = parsed;
        EXPECT_FALSE(ParseTime(unreadable, kept)) << unreadable;
        EXPECT_EQ(kept, parsed) << unreadable;
    }
    // A null text is refused instead of being read.
    EXPECT_FALSE(ParseTime(nullptr, parsed));
}

class StoredTime : public StoreTest {};

TEST_F(StoredTime, FractionOfASecondIsDroppedOnTheWayBack) {
    StoreConnection store(TestStore());
    // The .900 is dropped, not rounded up, so the seconds stay 09.
    StoreStatement query(store, "SELECT DATETIME(JULIANDAY('2013-04-29 14:05:09.900'));", __LINE__,
                         "vxshared");
    ASSERT_TRUE(query.Step());
    Time loaded;
    ASSERT_TRUE(ParseTime(query.ColumnText(0), loaded));
    EXPECT_EQ(loaded, time_from_string("2013-04-29 14:05:09"));
}

}  // namespace
