/*
 * Checks ReadReportTime: it takes a date alone, a date with HH:MM, or a date with HH:MM:SS, the
 * time after one space or a capital T, and gives the engine's YYYY-MM-DD HH:MM:SS text with the
 * missing parts as zeros. Every other text is refused, as is a date that does not exist, and
 * TimeErrorText names the refused text and the three forms.
 */
#include "VXQuery/report/ReportTime.h"

#include <gtest/gtest.h>

namespace {

TEST(ReportTimeTest, ReadsTheThreeFormsIntoTheEnginesText) {
    const struct {
        const char* text;
        const char* read;
    } cases[] = {
        {"2013-04-29", "2013-04-29 00:00:00"},
        {"2013-04-29 10:05", "2013-04-29 10:05:00"},
        {"2013-04-29T10:05", "2013-04-29 10:05:00"},
        {"2013-04-29 23:59:59", "2013-04-29 23:59:59"},
        {"2013-04-29T00:00:07", "2013-04-29 00:00:07"},
        {"2024-02-29", "2024-02-29 00:00:00"},
        {"2000-02-29 12:00", "2000-02-29 12:00:00"},
        {"1400-01-01", "1400-01-01 00:00:00"},
        {"9999-12-31 23:59:59", "9999-12-31 23:59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadReportTime(c.text), std::optional<std::string>(c.read)) << c.text;
    }
}

TEST(ReportTimeTest, RejectsEveryOtherText) {
    // Refused: impossible days such as April 31, February 29 in 1900 and 2023, the year 1399, hour
    // 24, minute or second 60, single-digit parts, a fraction, a lower-case t, two spaces, and any
    // space before or after.
    const char* cases[] = {
        "",
        "2013",
        "2013-04",
        "2013-4-29",
        "2013/04/29",
        "13-04-29",
        "2013-13-01",
        "2013-00-10",
        "2013-04-00",
        "2013-04-31",
        "2026-02-30",
        "2023-02-29",
        "1900-02-29",
        "1399-12-31",
        "2013-04-29 24:00",
        "2013-04-29 23:60",
        "2013-04-29 23:59:60",
        "2013-04-29 9:05",
        "2013-04-29 10",
        "2013-04-29 10:05:",
        "2013-04-29 10:05:0",
        "2013-04-29 10:05:00.5",
        "2013-04-29 10:05:00 ",
        "2013-04-29x",
        "2013-04-29  10:05",
        "2013-04-29t10:05",
        "2013-04-29_10:05",
        " 2013-04-29",
        "+013-04-29",
        "2013-04-29 -1:05",
        "2013-04-29 10-05-00",
    };
    for (const char* text : cases) {
        EXPECT_EQ(ReadReportTime(text), std::nullopt) << text;
    }
}

TEST(ReportTimeTest, TheErrorNamesTheTextAndTheForms) {
    // The whole line is compared, including the program name that opens it.
    EXPECT_EQ(TimeErrorText("2026-02-30"),
              "vxreport: cannot read time \"2026-02-30\": use YYYY-MM-DD, YYYY-MM-DD HH:MM or "
              "YYYY-MM-DD HH:MM:SS");
}

}  // namespace
