// vxreport: the runs, totals and searches of a store of process runs, its check and a picture of
// one window, for scripts and for people at a terminal.
#include "Arguments.h"
#include "Console.h"
#include "ReportRun.h"
#include "VXQuery/report/ExitStatus.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    try {
        UseBinaryOutput(stdout);
        const ParsedCommandLine parsed = ParseCommandLine(CommandArguments(argc, argv));
        if (!parsed.line) {
            std::cerr << parsed.error << "\n";
            return ExitUsage;
        }
        const int status =
            RunReport(*parsed.line, {std::cout, std::cerr, IsTerminal(stdout), IsTerminal(stderr)});
        std::cout.flush();
        return status;
    } catch (const std::exception& failure) {
        std::cerr << "vxreport: " << failure.what() << "\n";
        return ExitStoreFailed;
    }
}
