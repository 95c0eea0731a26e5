// A report written to a file whole or not at all: what the viewer's export saves.
#pragma once

#include "ReportFormat.h"

#include <filesystem>
#include <string>

// Writes the table in format to a new file beside path, made for this write alone, then puts it in
// path's place (WriteWholeFile), so that a failure at any point leaves path as it was, no file
// behind and every other file untouched. Returns the system's text of the failure, or "" when
// path holds the report.
std::string WriteReportFile(const std::filesystem::path& path, const ReportTable& table,
                            ReportFormat format);
