// A strict reader of RFC 4180 CSV for the tests: every record ends in CR LF, a quote appears only
// in a quoted field (doubled), and a field that was not quoted and is empty reads as null.
#pragma once

#include <optional>
#include <string>
#include <vector>

using CsvField = std::optional<std::string>;
using CsvRecord = std::vector<CsvField>;

// The records, or nothing when the text is not such CSV.
std::optional<std::vector<CsvRecord>> ReadCsv(const std::string& text);
