/*
 * Outside Windows the render command only tells where it runs and returns ExitUsage.
 */
#include "RenderCommand.h"

#include "VXQuery/report/ExitStatus.h"

#include <ostream>

int RenderCommand(const Store&, const CommandLine&, std::ostream& err) {
    err << "vxreport: render draws with Windows' GDI: run vxreport.exe (under Wine on Linux)\n";
    return ExitUsage;
}
