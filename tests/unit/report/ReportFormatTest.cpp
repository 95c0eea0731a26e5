/*
 * Writes tables in the three report formats into a string stream and checks them: CSV and JSON are
 * read back with the strict readers and compared cell by cell, while table output and small CSV
 * and JSON cases are compared byte for byte. The last test checks how a format is named on the
 * command line and which one is taken when none is named.
 */
#include "CsvReader.h"
#include "JsonReader.h"
#include "VXQuery/report/ReportFormat.h"
#include "VXQuery/report/TerminalText.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace {

using namespace std::string_literals;

// Cells a store can hold that trip up writers of these formats, one a row.
ReportTable AwkwardTable() {
    // Texts, nulls (monostate) and 64-bit numbers, each in a row of its own.
    const std::vector<ReportCell> cells = {
        "plain"s,
        "a,b"s,
        "say \"hi\""s,
        "\""s,
        "line\r\nbreak"s,
        "cr\ronly"s,
        "lf\nonly"s,
        "tab\there"s,
        "\tleading tab"s,
        " leading space"s,
        "trailing space "s,
        ""s,
        std::monostate{},
        "C:\\Program Files\\x.exe"s,
        "\x01\x1f\x7f controls"s,
        "caf\xe9"s,      // an ANSI byte that is not UTF-8
        "caf\xc3\xa9"s,  // the same letter in UTF-8
        "\x80\xff\xc3"s,
        "a\0b"s,
        std::int64_t{0},
        std::int64_t{-1},
        std::int64_t{4294967295},
        std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::max(),
    };
    ReportTable table;
    // The third column name holds a quote and a comma, so the CSV header must be quoted too and
    // the JSON key escaped.
    table.columns = {"n", "cell", "a \"key\", too"};
    std::int64_t n = 0;
    for (const auto& cell : cells) {
        // Each row holds its number, the awkward cell, and a fixed byte above 0x7F followed by a
        // backslash.
        table.rows.push_back({++n, cell, "\xe9\\"s});
    }
    return table;
}

std::string Written(const ReportTable& table, ReportFormat format) {
    std::ostringstream out;
    // A stream left in another number base or with signs shown must not change the output.
    out << std::hex << std::showpos;
    WriteReport(out, table, format);
    return out.str();
}

// The field CsvReader gives for a cell: a number as decimal text, a text as it is, and null for
// monostate, which the writer must leave as an empty unquoted field.
CsvField AsCsvField(const ReportCell& cell) {
    if (const auto* number = std::get_if<std::int64_t>(&cell)) {
        return std::to_string(*number);
    }
    if (const auto* text = std::get_if<std::string>(&cell)) {
        return *text;
    }
    return std::nullopt;
}

TEST(ReportFormatTest, CsvReadsBackToTheSameCells) {
    const ReportTable table = AwkwardTable();
    const std::string csv = Written(table, ReportFormat::Csv);
    const auto records = ReadCsv(csv);
    ASSERT_TRUE(records) << csv;
    // One header record, then one per row.
    ASSERT_EQ(records->size(), table.rows.size() + 1);
    EXPECT_EQ(records->front(), (CsvRecord{"n"s, "cell"s, "a \"key\", too"s}));
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        CsvRecord expected;
        for (const auto& cell : table.rows[r]) {
            expected.push_back(AsCsvField(cell));
        }
        EXPECT_EQ((*records)[r + 1], expected) << "row " << r + 1;
    }
}

TEST(ReportFormatTest, CsvQuotesOnlyWhereNeededAndEndsEveryRecordWithCrLf) {
    ReportTable table;
    table.columns = {"id", "user", "path"};
    table.rows = {{std::int64_t{7}, std::monostate{}, "C:\\a b\\x.exe"s},
                  {std::int64_t{-8}, ""s, " x,\"y\" "s}};
    // 7 is written bare, the null user as nothing, and a path with a space unquoted; the empty
    // text becomes "" to differ from null, and the field with edge spaces, a comma and quotes is
    // quoted with its quotes doubled.
    EXPECT_EQ(Written(table, ReportFormat::Csv),
              "id,user,path\r\n"
              "7,,C:\\a b\\x.exe\r\n"
              "-8,\"\",\" x,\"\"y\"\" \"\r\n");
}

// The bytes of a JSON string whose code points are all below 256, or nothing.
std::optional<std::string> AsBytes(const std::u32string& codePoints) {
    // Each byte must come back as the code point of the same value, so byte 0xE9 is written as
    // U+00E9, in UTF-8 C3 A9.
    std::string bytes;
    for (const char32_t c : codePoints) {
        if (c > 0xFF) {
            return std::nullopt;
        }
        bytes += static_cast<char>(c);
    }
    return bytes;
}

void ExpectJsonCell(const JsonValue& value, const ReportCell& cell) {
    if (const auto* number = std::get_if<std::int64_t>(&cell)) {
        ASSERT_EQ(value.kind, JsonValue::Kind::Number);
        EXPECT_EQ(value.number, *number);
    } else if (const auto* text = std::get_if<std::string>(&cell)) {
        ASSERT_EQ(value.kind, JsonValue::Kind::String);
        EXPECT_EQ(AsBytes(value.string), *text);
    } else {
        EXPECT_EQ(value.kind, JsonValue::Kind::Null);
    }
}

TEST(ReportFormatTest, JsonReadsBackToTheSameCellsWithEveryByteItsOwnCodePoint) {
    const ReportTable table = AwkwardTable();
    const std::string json = Written(table, ReportFormat::Json);
    const auto document = ReadJson(json);
    ASSERT_TRUE(document) << json;
    ASSERT_EQ(document->kind, JsonValue::Kind::Array);
    ASSERT_EQ(document->items.size(), table.rows.size());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& object = document->items[r];
        ASSERT_EQ(object.kind, JsonValue::Kind::Object);
        ASSERT_EQ(object.members.size(), table.columns.size());
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(r + 1) + ", column " + table.columns[i]);
            // Keys are compared in column order, so the writer must keep the order of the columns.
            EXPECT_EQ(AsBytes(object.members[i].first), table.columns[i]);
            ExpectJsonCell(object.members[i].second, table.rows[r][i]);
        }
    }
}

TEST(ReportFormatTest, JsonOfNoRowsIsAnEmptyArray) {
    ReportTable table;
    table.columns = {"id", "path"};
    EXPECT_EQ(Written(table, ReportFormat::Json), "[]\n");
    table.rows = {{std::int64_t{1}, "\x01\xe9"s}};
    EXPECT_EQ(Written(table, ReportFormat::Json),
              "[\n{\"id\":1,\"path\":\"\\u0001\xc3\xa9\"}\n]\n");
}

TEST(ReportFormatTest, TableAlignsNumbersRightAndTextLeft) {
    ReportTable table;
    table.columns = {"id", "user", "seconds", "path"};
    table.rows = {{std::int64_t{7}, "HOST\\ann"s, std::int64_t{-60}, "C:\\a.exe"s},
                  {std::int64_t{12345}, std::monostate{}, std::monostate{}, "C:\\bb.exe"s},
                  {std::int64_t{8}, "bo"s, std::int64_t{3}, ""s}};
    // Each column is as wide as its longest header or cell, id 5 from 12345 and user 8 from
    // HOST\ann, with two spaces between columns; numbers and the id header are right-aligned, a
    // null is blank and no line ends in spaces.
    EXPECT_EQ(Written(table, ReportFormat::Table),
              "   id  user      seconds  path\n"
              "-----  --------  -------  ---------\n"
              "    7  HOST\\ann      -60  C:\\a.exe\n"
              "12345                     C:\\bb.exe\n"
              "    8  bo              3\n");
    table.rows.clear();
    // With no rows the widths come from the headers alone.
    EXPECT_EQ(Written(table, ReportFormat::Table),
              "id  user  seconds  path\n"
              "--  ----  -------  ----\n");
}

// The table is for a terminal: a text from the store moves no cursor and splits no line, and one of
// any length takes a column of a bounded width. (CSV and JSON keep these bytes, as read back
// above.)
TEST(ReportFormatTest, TableShowsControlBytesEscapedAndCutsLongTexts) {
    ReportTable table;
    table.columns = {"id", "path", "user"};
    table.rows = {{std::int64_t{1}, "C:\\a\x1b]0;title\a.exe"s, "HOST\\\x1b[2Jann"s},
                  {std::int64_t{2}, "two\r\nlines\tand a tab"s, std::monostate{}},
                  {std::int64_t{3}, std::string(5000, 'p'), "bo"s}};
    // A long text keeps its first TerminalValueLength bytes, then ...[5000 bytes] with the full
    // length, and the column is as wide as that cut.
    const std::string cut = std::string(TerminalValueLength, 'p') + "...[5000 bytes]";
    // ESC and BEL become \x1b and \x07 while the backslash of the path stays single; the user
    // HOST\, ESC, [2Jann likewise shows as 15 characters, the width of its column.
    const std::string first = "C:\\a\\x1b]0;title\\x07.exe";
    EXPECT_EQ(Written(table, ReportFormat::Table),
              "id  path" + std::string(cut.size() - 4, ' ') + "  user\n" + "--  " +
                  std::string(cut.size(), '-') + "  ---------------\n" + " 1  " + first +
                  std::string(cut.size() - first.size(), ' ') + "  HOST\\\\x1b[2Jann\n" +
                  " 2  two\\x0d\\x0alines\\x09and a tab\n" + " 3  " + cut + "  bo\n");
}

TEST(ReportFormatTest, FormatsAreChosenByNameOrByTheTerminal) {
    // Names are matched exactly, so upper case and the empty name are refused.
    EXPECT_EQ(ReadReportFormat("table"), ReportFormat::Table);
    EXPECT_EQ(ReadReportFormat("csv"), ReportFormat::Csv);
    EXPECT_EQ(ReadReportFormat("json"), ReportFormat::Json);
    EXPECT_EQ(ReadReportFormat("CSV"), std::nullopt);
    EXPECT_EQ(ReadReportFormat(""), std::nullopt);
    // Without a named format a terminal gets the table and anything else CSV; a named format wins
    // either way.
    EXPECT_EQ(ChooseReportFormat(std::nullopt, true), ReportFormat::Table);
    EXPECT_EQ(ChooseReportFormat(std::nullopt, false), ReportFormat::Csv);
    EXPECT_EQ(ChooseReportFormat(ReportFormat::Json, true), ReportFormat::Json);
    EXPECT_EQ(ChooseReportFormat(ReportFormat::Table, false), ReportFormat::Table);
}

}  // namespace
