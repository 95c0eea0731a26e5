// The render command: the timeline pane's picture of one window, written to a PNG file. It draws
// with the system's GDI, so it exists in the Windows build only (under Wine on Linux).
#pragma once

#include "VXQuery/report/CommandLine.h"
#include "vxshared/StoreConnection.h"

#include <iosfwd>

// The exit status; a failure is one line on err. line.out names the file in UTF-8, as
// CommandArguments gives it.
int RenderCommand(const Store& store, const CommandLine& line, std::ostream& err);
