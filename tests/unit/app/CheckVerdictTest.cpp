// The Check Store box's text: short enough for any screen, whatever the engine found.
#include "VXQuery/app/CheckStoreCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Joins numbered lines without a trailing break: Lines(3, "row ") gives "row 1\nrow 2\nrow 3".
std::string Lines(int count, const std::string& prefix) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += (i > 1 ? "\n" : "") + prefix + std::to_string(i);
    }
    return text;
}

// At most ten lines are shown and the rest are counted: a header plus 120 pages is 121 lines,
// shown as 10 plus "and 111 more". Empty lines, as from "\n" or "a\r\nb", are not counted. A
// failure shows only its first line.
TEST(CheckVerdict, NamesAtMostTenProblemLinesEachCutToTheBoxWidth) {
    const std::string longLine = "Page 7: " + std::string(300, 'x');
    // A line is cut to 117 characters, "Page 7: " plus 109 x's, and then "..." is added.
    const std::string longCut = "Page 7: " + std::string(109, 'x') + "...";
    const struct {
        const char* what;
        StoreCheckResult result;
        std::string expected;
    } cases[] = {
        {"sound", {}, "vx.db is sound."},
        {"one problem",
         {"", {"table VXLogUser is missing"}},
         "vx.db is damaged:\ntable VXLogUser is missing"},
        {"the engine's one answer of many lines",
         {"", {"*** in database main ***\n" + Lines(120, "Page ")}},
         "vx.db is damaged:\n*** in database main ***\n" + Lines(9, "Page ") + "\nand 111 more"},
        {"several answers and the schema's problems",
         {"", {Lines(8, "row "), "a\r\nb", "\n", "column Paths.Directory is missing"}},
         "vx.db is damaged:\n" + Lines(8, "row ") + "\na\nb\nand 1 more"},
        {"a line too wide", {"", {longLine}}, "vx.db is damaged:\n" + longCut},
        {"a failure of many lines",
         {"disk I/O error\nmore\nand more", {}},
         "vx.db could not be read: disk I/O error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckVerdict("vx.db", c.result), c.expected) << c.what;
    }
}

}  // namespace
