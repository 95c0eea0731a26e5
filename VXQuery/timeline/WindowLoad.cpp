// Loading a window: the rows, read literally or through the index, then their lines.
#include "WindowLoad.h"

#include "LineAssignment.h"

#include <utility>

namespace {

std::int32_t AssignAfter(std::int32_t kept, ProcessWindow& window) {
    if (kept > 0) {
        AssignLines(std::move(window.assignmentList), window.lineMap, window.lineCount);
    }
    window.assignmentList.clear();
    return kept;
}

}  // namespace

std::int32_t LoadWindow(ProcessWindow& window) {
    return AssignAfter(ReadWindowRuns(window), window);
}

std::int32_t LoadWindow(ProcessWindow& window, RunIndex& index) {
    return AssignAfter(ReadWindowRuns(window, index), window);
}
