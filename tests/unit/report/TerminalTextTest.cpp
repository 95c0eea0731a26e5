#include "VXQuery/report/TerminalText.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// Bytes that would move the cursor, ring the bell, recolour or split a terminal's line show as
// escapes; letters of the ANSI code page, UTF-8 letters and backslashes stay as they are.
TEST(TerminalTextTest, ControlBytesShowAsEscapesAndEverythingElseAsItIs) {
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"C:\\Program Files\\x.exe", "C:\\Program Files\\x.exe"},
        {"red\x1b[31m!", "red\\x1b[31m!"},
        {"bell\a", "bell\\x07"},
        {"line\r\nbreak\ttab", "line\\x0d\\x0abreak\\x09tab"},
        {"nul\0!"s, "nul\\x00!"},
        {"\x7f\x1f", "\\x7f\\x1f"},
        {"caf\xe9 \x80\x9b\xff", "caf\xe9 \x80\x9b\xff"},  // ANSI letters; lone bytes in UTF-8
        {"caf\xc3\xa9 \xc2\xa0", "caf\xc3\xa9 \xc2\xa0"},  // UTF-8 letters, no-break space
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b"
         "2J"},  // the C1 control sequence introducer
        {"\xc2\x85|\xc2", "\\xc2\\x85|\xc2"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalText(c.text), c.shown) << c.shown;
    }
}

// A long text is cut after the last byte whose form fits whole and says how long it was.
TEST(TerminalTextTest, ALongTextIsCutVisiblyWithinItsLength) {
    const struct {
        std::string text;
        std::size_t length;
        std::string shown;
    } cases[] = {
        {"abcdefghij", 10, "abcdefghij"},
        {"abcdefghijk", 10, "abcdefghij...[11 bytes]"},
        {"abcdefg\x1b", 10, "abcdefg...[8 bytes]"},
        {"abcdef\x1b!", 10, "abcdef\\x1b...[8 bytes]"},
        {"abc\xc2\x9b!", 10, "abc...[6 bytes]"},
        {std::string(100000, 'a'), TerminalValueLength,
         std::string(TerminalValueLength, 'a') + "...[100000 bytes]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalText(c.text, c.length), c.shown);
    }
}

}  // namespace
