// The report table as one JSON array of objects.
#include "ReportFormat.h"

#include <ostream>

namespace {

void WriteHexEscape(std::ostream& out, unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    out << "\\u00" << digits[byte >> 4] << digits[byte & 0xF];
}

// A JSON string of the text's bytes, each byte the code point of its value (see WriteJson).
void WriteString(std::ostream& out, const std::string& text) {
    out << '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (byte < 0x20) {
            WriteHexEscape(out, byte);
        } else if (byte < 0x80) {
            out << c;
        } else {
            // The two-byte UTF-8 form of U+0080..U+00FF: byte 0xE9 gives 0xC0|3 = 0xC3 and
            // 0x80|0x29 = 0xA9.
            out << static_cast<char>(0xC0 | (byte >> 6)) << static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    out << '"';
}

struct CellWriter {
    std::ostream& out;
    void operator()(std::monostate) const { out << "null"; }
    void operator()(std::int64_t number) const { out << std::to_string(number); }
    void operator()(const std::string& text) const { WriteString(out, text); }
};

}  // namespace

void WriteJson(std::ostream& out, const ReportTable& table) {
    out << '[';
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // Each object starts on its own line; the comma between objects ends the line before.
        out << (r > 0 ? ",\n" : "\n") << '{';
        const auto& row = table.rows[r];
        for (std::size_t i = 0; i < row.size(); ++i) {
            out << (i > 0 ? "," : "");
            // Keys are taken from columns by the cell's index, so each row must have as many cells
            // as there are columns.
            WriteString(out, table.columns[i]);
            out << ':';
            std::visit(CellWriter{out}, row[i]);
        }
        out << '}';
    }
    // A table without rows gives "[]"; otherwise the closing bracket stands on its own line.
    out << (table.rows.empty() ? "]\n" : "\n]\n");
}
