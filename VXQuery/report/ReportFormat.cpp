// Choosing among the report tool's formats; the writers are in TableText, CsvText and JsonText.
#include "ReportFormat.h"

// Names are compared exactly, case included: "CSV" or "Json" give nothing.
std::optional<ReportFormat> ReadReportFormat(std::string_view name) {
    if (name == "table") {
        return ReportFormat::Table;
    }
    if (name == "csv") {
        return ReportFormat::Csv;
    }
    if (name == "json") {
        return ReportFormat::Json;
    }
    return std::nullopt;
}

// A format asked for wins even at a terminal; without one, output going to a pipe or file gets
// CSV.
ReportFormat ChooseReportFormat(std::optional<ReportFormat> asked, bool outputIsTerminal) {
    if (asked) {
        return *asked;
    }
    return outputIsTerminal ? ReportFormat::Table : ReportFormat::Csv;
}

void WriteReport(std::ostream& out, const ReportTable& table, ReportFormat format) {
    // Each enumerator has its case and returns, so a value outside the enum would write nothing.
    switch (format) {
        case ReportFormat::Table:
            WriteTableText(out, table);
            return;
        case ReportFormat::Csv:
            WriteCsv(out, table);
            return;
        case ReportFormat::Json:
            WriteJson(out, table);
            return;
    }
}
