// A report written to a file whole or not at all: what the viewer's export saves.
#pragma once

#include "ReportFormat.h"

#include <string>

// Writes the table in format to a file beside path, then puts it in path's place, so that a
// failure at any point leaves path as it was and no file behind. Returns the system's text of the
// failure, or "" when path holds the report.
std::string WriteReportFile(const std::string& path, const ReportTable& table, ReportFormat format);
