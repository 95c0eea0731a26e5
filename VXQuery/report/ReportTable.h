// The report tool's answer as a value: named columns and rows of cells, written by the formats of
// ReportFormat onto any stream (the tool's output, or a file the viewer exports).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// A cell: null (a value the store does not have), a whole number, or text (the store's bytes).
using ReportCell = std::variant<std::monostate, std::int64_t, std::string>;

struct ReportTable {
    std::vector<std::string> columns;
    std::vector<std::vector<ReportCell>> rows;  // each as many cells as there are columns
};
