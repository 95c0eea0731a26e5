#include "WindowLoad.h"

#include "LineAssignment.h"

#include <utility>

std::int32_t LoadWindow(ProcessWindow& window) {
    const std::int32_t kept = ReadWindowRuns(window);
    // A run whose times could not be read has no place in time and gets no bar; on a line it would
    // only block it, leaving that line empty above the runs that could be placed.
    window.assignmentList.remove_if([](const ProcessSpan& run) {
        return run.creation.is_special() || run.destruction.is_special();
    });
    if (kept > 0) {
        AssignLines(std::move(window.assignmentList), window.lineMap, window.lineCount);
    }
    window.assignmentList.clear();
    return kept;
}
