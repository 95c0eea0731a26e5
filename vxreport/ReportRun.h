// The report tool's commands carried out on the store they name, with the answer on one stream
// and errors and progress on another: what main runs, and what the tests call.
#pragma once

#include "VXQuery/report/CommandLine.h"

#include <iosfwd>

struct ReportOutput {
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal;  // chooses the format when none was asked for
    bool errIsTerminal;  // progress is shown only to a person
};

// The exit status: ExitDone, or ExitStoreFailed when the store could not be read (with one line
// on err naming the store and the engine's text) or its check found a problem. A store a writer
// holds is waited for CommandStoreWait at most, in all the command's statements together.
int RunReport(const CommandLine& line, const ReportOutput& output);
