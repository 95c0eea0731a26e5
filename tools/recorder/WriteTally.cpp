/*
 * Counts writes and failures, keeps the longest time, and groups failures by engine text in a
 * std::map, so Summary lists them in text order and rounds the longest time up (103.2 ms becomes
 * 104).
 */
#include "WriteTally.h"

#include <algorithm>
#include <cmath>

void WriteTally::Add(const WriteOutcome& outcome) {
    ++writes_;
    longestMilliseconds_ = std::max(longestMilliseconds_, outcome.milliseconds);
    if (outcome.failed) {
        ++failed_;
        ++failures_[outcome.error];
    }
}

std::string WriteTally::Summary() const {
    std::string line = "writes " + std::to_string(writes_) + " failed " + std::to_string(failed_) +
                       " longest_ms " +
                       std::to_string(std::lround(std::ceil(longestMilliseconds_)));
    for (const auto& [error, count] : failures_) {
        line += " (" + error + ": " + std::to_string(count) + ")";
    }
    return line;
}
