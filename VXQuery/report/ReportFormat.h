// The three forms the report tool writes a table in, and the writers onto any output stream.
#pragma once

#include "ReportTable.h"

#include <iosfwd>
#include <optional>
#include <string_view>

enum class ReportFormat { Table, Csv, Json };

// "table", "csv" or "json"; nothing for another name.
std::optional<ReportFormat> ReadReportFormat(std::string_view name);

// The format asked for, or when none was: table for a person at a terminal, CSV for a program.
ReportFormat ChooseReportFormat(std::optional<ReportFormat> asked, bool outputIsTerminal);

// Aligned columns for a person: a header, a rule of dashes, then the rows; numbers to the right,
// text to the left, null as nothing. A table without rows is its header and rule. A text shows as
// TerminalText gives it: control bytes escaped, one longer than TerminalValueLength cut. Widths
// count bytes, since the store's texts are single bytes of the ANSI code page for the most part.
void WriteTableText(std::ostream& out, const ReportTable& table);

// RFC 4180: a header row, then the rows, each record ended by CR LF. A field is quoted (its quotes
// doubled) when it holds a comma, a quote, CR or LF or begins or ends with a space or tab; empty
// text is written as "" so that it stays apart from null, which is an empty field. Bytes go out as
// they are. The stream must not translate line ends: on Windows a file opened in binary mode, or
// standard output switched to binary, else every CR LF arrives as CR CR LF.
void WriteCsv(std::ostream& out, const ReportTable& table);

// One JSON array of objects, one object a row with the column names as keys; numbers as numbers,
// null as null. Texts are the store's bytes, not UTF-8: every byte is written as the code point of
// the same value (0x80..0xFF as U+0080..U+00FF, i.e. read as Latin-1), so the output is valid
// UTF-8 JSON and a reader gets each byte back by taking each code point as a byte. Valid UTF-8 is
// not passed through: that would give the byte 0xE9 and the pair 0xC3 0xA9 the same text.
void WriteJson(std::ostream& out, const ReportTable& table);

// The writer of the given format.
void WriteReport(std::ostream& out, const ReportTable& table, ReportFormat format);
