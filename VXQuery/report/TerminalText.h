// Text from the store or the command line made safe to write to a terminal: what the report
// tool's error lines and its table format show. CSV and JSON keep the exact bytes instead.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest value an error line or a table cell shows whole, in characters written: a path of
// the classic Windows maximum length fits.
inline constexpr std::size_t TerminalValueLength = 260;

// The text with every control byte (0x00..0x1F, 0x7F, and a C1 control as UTF-8 writes it,
// 0xC2 0x80..0x9F) written as a visible escape such as \x1b, so that nothing in it moves the
// cursor, rings the bell, changes colours or splits the line; other bytes, backslashes included,
// go out as they are. Past length characters it is cut after the last byte that fits whole and
// ends in "...[N bytes]", N the byte length of the whole text.
std::string TerminalText(std::string_view text, std::size_t length = TerminalValueLength);
