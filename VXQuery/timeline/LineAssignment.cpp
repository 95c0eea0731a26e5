// Greedy first fit, one line per pass: each pass opens a line with the first run still waiting
// and then takes, in load order, every run that starts strictly after the last one placed there.
#include "LineAssignment.h"

bool TryPlace(LineOccupancy& occupancy, const TimeInterval& interval, std::int32_t line) {
    if (line > static_cast<std::int32_t>(occupancy.lines.size())) {
        occupancy.lines.push_back(TimelineLine{{interval}});
        ++occupancy.placed;
        return true;
    }
    std::vector<TimeInterval>& placed = occupancy.lines[line - 1].intervals;
    // Runs arrive in ascending creation order, so the last interval is the only one to check.
    if (placed.back().destruction >= interval.creation) {
        return false;
    }
    placed.push_back(interval);
    ++occupancy.placed;
    return true;
}

void AssignLines(std::list<ProcessSpan> runs, std::map<std::int32_t, std::int32_t>& lineMap,
                 std::int32_t& lineCount) {
    const auto total = static_cast<std::int32_t>(runs.size());
    LineOccupancy occupancy;
    std::int32_t line = 0;
    while (occupancy.placed < total) {
        ++line;
        for (auto run = runs.begin(); run != runs.end();) {
            if (TryPlace(occupancy, {run->creation, run->destruction}, line)) {
                lineMap.try_emplace(run->id, line);
                run = runs.erase(run);
            } else {
                ++run;
            }
        }
    }
    lineCount = line;
}
