// Tools > "Export..." (Ctrl+E): the runs of the window on screen saved as CSV or JSON, in the
// report tool's columns and formats, so that a file saved here and the tool's answer for the same
// period are the same bytes.
#pragma once

#include "CommandContext.h"
#include "VXQuery/report/ReportFormat.h"

#include <string>

// Asks for a file (its name proposed from the window's start), then has a worker read the
// window's runs and write them to it whole, "Exporting..." in the status bar meanwhile; then
// "Exported N runs to " and the path in the status bar, or a message box with the system's text
// and no file left behind. With no window loaded the status bar says "Nothing to export." and
// nothing is asked; while an export is under way the command does nothing. Interface thread.
void ExportWindow(const CommandContext& context);

// "Runs 2013-04-29 1000" for a window that starts at 2013-04-29 10:00.
std::string ProposedExportName(const Time& windowStart);

// JSON for a name ending in .json, CSV for one ending in .csv, else the type chosen in the dialog.
ReportFormat ExportFormatOf(const ExportChoice& choice);
