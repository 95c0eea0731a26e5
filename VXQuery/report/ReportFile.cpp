/*
 * Writes a report table to a file by handing WriteReport, in the chosen format, to WriteWholeFile
 * as its stream writer.
 */
#include "ReportFile.h"

#include "vxshared/WholeFile.h"

#include <ostream>

std::string WriteReportFile(const std::filesystem::path& path, const ReportTable& table,
                            ReportFormat format) {
    return WriteWholeFile(path, [&](std::ostream& file) { WriteReport(file, table, format); });
}
