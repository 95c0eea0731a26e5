#include "WindowLoad.h"

#include "LineAssignment.h"

#include <utility>

std::int32_t LoadWindow(ProcessWindow& window) {
    const std::int32_t kept = ReadWindowRuns(window);
    if (kept > 0) {
        AssignLines(std::move(window.assignmentList), window.lineMap, window.lineCount);
    }
    window.assignmentList.clear();
    return kept;
}
