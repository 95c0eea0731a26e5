/*
 * Formats the one line every command writes when the store cannot be read.
 */
#include "StoreFailure.h"

#include "VXQuery/report/ExitStatus.h"
#include "VXQuery/report/TerminalText.h"

#include <ostream>

int StoreReadFailed(std::ostream& err, const std::string& storePath,
                    const std::string& engineText) {
    err << "vxreport: cannot read store \"" << TerminalText(storePath)
        << "\": " << TerminalText(engineText) << "\n";
    return ExitStoreFailed;
}
