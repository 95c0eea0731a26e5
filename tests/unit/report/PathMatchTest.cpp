/*
 * Checks PathContains on a table of path and text pairs: a text is found where it occurs as
 * consecutive bytes of the path, ASCII letters compared without regard to case and every other
 * byte, NUL and bytes above 0x7F included, compared exactly. The empty text is found in any path,
 * the empty one too, and a text longer than the path never is.
 */
#include "VXQuery/report/PathMatch.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// Each case is a path, a text and whether the text must be found in it.
TEST(PathMatchTest, AsciiLettersIgnoreCaseAndEveryOtherByteIsItself) {
    const struct {
        std::string path;
        std::string text;
        bool contains;
    } cases[] = {
        {"C:\\Windows\\notepad.exe", "NOTEPAD", true},
        {"C:\\Windows\\notepad.exe", "windows\\Note", true},
        {"C:\\Windows\\notepad.exe", "c:\\", true},
        {"C:\\Windows\\notepad.exe", "notepad.exe", true},
        {"C:\\Windows\\notepad.exe", "notepad.exe ", false},
        {"C:\\Windows\\notepad.exe", "notepad_exe", false},
        {"C:\\Windows\\notepad.exe", "C:/Windows", false},
        // The letters of the ANSI code page differ between pages: only the same byte matches.
        {"C:\\Caf\xe9\\x.exe", "CAF\xe9", true},
        {"C:\\Caf\xe9\\x.exe", "CAF\xc9", false},
        {"C:\\Caf\xc9\\x.exe", "caf\xe9", false},
        // Bytes whose low seven bits are letters are not letters.
        {"C:\\\xc1\\x.exe", "A", false},
        {"C:\\\xc1\\x.exe", "\xe1", false},
        {"C:\\[x]\\x.exe", "{X}", false},
        {"C:\\@\\x.exe", "`", false},
        {"a\0b.exe"s, "A\0B"s, true},
        {"a\0b.exe"s, "ab", false},
        {"", "", true},
        {"C:\\x.exe", "", true},
        {"", "x", false},
        {"ab", "abc", false},
        {"aab", "AB", true},
    };
    for (const auto& c : cases) {
        // The path and text are streamed with a failure so the failing case can be told apart.
        EXPECT_EQ(PathContains(c.path, c.text), c.contains) << c.path << " / " << c.text;
    }
}

}  // namespace
