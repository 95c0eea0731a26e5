// The report table as RFC 4180 CSV.
#include "ReportFormat.h"

#include <ostream>

namespace {

// Only space and tab count, which are the bytes a CSV reader may trim from a field's ends.
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

// Quoted when a reader would otherwise split it, or trim it.
bool NeedsQuotes(const std::string& text) {
    // The empty check comes first, so front() and back() are only reached on a text with at least
    // one byte.
    return text.empty() || text.find_first_of(",\"\r\n") != std::string::npos ||
           IsSpace(text.front()) || IsSpace(text.back());
}

void WriteField(std::ostream& out, const std::string& text) {
    if (!NeedsQuotes(text)) {
        out << text;
        return;
    }
    // Each quote inside is written twice, so a"b goes out as "a""b".
    out << '"';
    for (const char c : text) {
        out << c;
        if (c == '"') {
            out << '"';
        }
    }
    out << '"';
}

struct CellWriter {
    std::ostream& out;
    // Null writes nothing, leaving an empty field between its commas.
    void operator()(std::monostate) const {}
    void operator()(std::int64_t number) const { out << std::to_string(number); }
    void operator()(const std::string& text) const { WriteField(out, text); }
};

}  // namespace

void WriteCsv(std::ostream& out, const ReportTable& table) {
    // A comma goes before every field but the first, so no record ends in one.
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        out << (i > 0 ? "," : "");
        WriteField(out, table.columns[i]);
    }
    out << "\r\n";
    for (const auto& row : table.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            out << (i > 0 ? "," : "");
            std::visit(CellWriter{out}, row[i]);
        }
        out << "\r\n";
    }
}
