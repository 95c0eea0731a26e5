/*
 * Checks that the about text is the fixed credits, then one system line, then the trace path. Only
 * Windows XP (5.1) and Windows 7 (6.1) are named, with "32 bit CPU" added for XP on Intel and "64
 * bit CPU" for 7 on AMD64. Every other version, including 0.0, gives an empty line.
 */
#include "VXQuery/app/AboutText.h"

#include <gtest/gtest.h>

namespace {

const char Credits[] =
    "Vexlog, by the Vexlog developers\n"
    "No web site\n"
    " Contains SQLite, Boost and its own window kit\n";

TEST(AboutText, NamesOnlyWindowsXpAndSevenEachWithTheCpuOfItsOwnKind) {
    const struct {
        unsigned long major;
        unsigned long minor;
        unsigned short architecture;
        const char* line;
    } cases[] = {
        {5, 1, IntelArchitecture, "Windows XP 32 bit CPU"},
        {5, 1, Amd64Architecture, "Windows XP"},
        {6, 1, Amd64Architecture, "Windows 7 64 bit CPU"},
        {6, 1, IntelArchitecture, "Windows 7"},
        {5, 2, Amd64Architecture, ""},  // XP x64 Edition
        {6, 0, Amd64Architecture, ""},
        {6, 2, Amd64Architecture, ""},
        {10, 0, Amd64Architecture, ""},
        {0, 0, IntelArchitecture, ""},  // the version could not be read
    };
    for (const auto& c : cases) {
        // The streamed version and architecture name the case that failed.
        EXPECT_EQ(AboutText({c.major, c.minor, c.architecture}, "C:\\vx\\VXTrace.txt"),
                  std::string(Credits) + c.line + "\nError logging to: C:\\vx\\VXTrace.txt")
            << c.major << "." << c.minor << " on " << c.architecture;
    }
}

}  // namespace
