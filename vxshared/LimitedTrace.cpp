/*
 * Passes the first RecordsWritten records of an operation to WriteTrace and counts the rest, so
 * fifteen Writes give ten records and then "5 more records left out".
 */
#include "LimitedTrace.h"

#include "TraceLog.h"

#include <utility>

LimitedTrace::LimitedTrace(int line, std::string sourceFile)
    : line_(line), sourceFile_(std::move(sourceFile)) {}

LimitedTrace::~LimitedTrace() {
    if (leftOut_ == 0) {
        return;
    }
    // A destructor must not throw, so a failing WriteTrace is swallowed here.
    try {
        WriteTrace(std::to_string(leftOut_) + (leftOut_ == 1 ? " more record" : " more records") +
                       " left out",
                   line_, sourceFile_);
    } catch (...) {
    }
}

void LimitedTrace::Write(const std::string& message, int line, const std::string& sourceFile) {
    if (written_ < RecordsWritten) {
        ++written_;
        WriteTrace(message, line, sourceFile);
    } else {
        ++leftOut_;
    }
}
