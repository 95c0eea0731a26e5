// The report table as aligned text for a person at a terminal.
#include "ReportFormat.h"
#include "TerminalText.h"

#include <algorithm>
#include <ostream>

namespace {

// Null gives empty text. Text goes through TerminalText, so widths are measured on what is shown,
// escapes and the cut included.
std::string CellText(const ReportCell& cell) {
    if (const auto* number = std::get_if<std::int64_t>(&cell)) {
        return std::to_string(*number);
    }
    if (const auto* text = std::get_if<std::string>(&cell)) {
        return TerminalText(*text);
    }
    return {};
}

struct Column {
    std::size_t width = 0;
    bool numbers = false;  // right-aligned: every cell that is not null is a number, and one is
};

// A width starts at the header's length and grows to the widest shown cell. A column is
// right-aligned when any cell is a number and none is text: 5, null, 12 is right-aligned, but 5,
// "x" is left.
std::vector<Column> MeasureColumns(const ReportTable& table) {
    std::vector<Column> columns(table.columns.size());
    std::vector<bool> onlyNumbers(columns.size(), true);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i].width = table.columns[i].size();
    }
    for (const auto& row : table.rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Widths come from the same CellText that WriteLine later pads, so the width minus a
            // cell's size there cannot go below zero.
            columns[i].width = std::max(columns[i].width, CellText(row[i]).size());
            columns[i].numbers = columns[i].numbers || std::holds_alternative<std::int64_t>(row[i]);
            onlyNumbers[i] = onlyNumbers[i] && !std::holds_alternative<std::string>(row[i]);
        }
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i].numbers = columns[i].numbers && onlyNumbers[i];
    }
    return columns;
}

// One line of cells, two spaces apart, without spaces at its end.
void WriteLine(std::ostream& out, const std::vector<Column>& columns,
               const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Numbers take the padding before them, text after: in a column of width 5, 12 shows as
        // three spaces then 12.
        const std::string padding(columns[i].width - cells[i].size(), ' ');
        line += i > 0 ? "  " : "";
        line += columns[i].numbers ? padding + cells[i] : cells[i] + padding;
    }
    // On a line of nothing but spaces, find_last_not_of gives npos, npos + 1 wraps to 0 and the
    // whole line is erased, so a row of all nulls prints as an empty line.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
}

}  // namespace

void WriteTableText(std::ostream& out, const ReportTable& table) {
    const auto columns = MeasureColumns(table);
    WriteLine(out, columns, table.columns);
    // One run of dashes per column at its width, laid out by WriteLine with the same two-space
    // gaps as the header and rows.
    std::vector<std::string> rule;
    for (const auto& column : columns) {
        rule.emplace_back(column.width, '-');
    }
    WriteLine(out, columns, rule);
    for (const auto& row : table.rows) {
        std::vector<std::string> cells;
        for (const auto& cell : row) {
            cells.push_back(CellText(cell));
        }
        WriteLine(out, columns, cells);
    }
}
