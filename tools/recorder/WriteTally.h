// What the writes of one session came to: how many were tried, how many failed and with which of
// the engine's texts, and the longest a single write took, as the one line the stand-in prints.
#pragma once

#include "RunWriter.h"

#include <map>
#include <string>

class WriteTally {
  public:
    void Add(const WriteOutcome& outcome);

    // "writes 290 failed 3 longest_ms 104", then each failure text with its count, as in
    // " (database is locked: 3)".
    std::string Summary() const;

  private:
    int writes_ = 0;
    int failed_ = 0;
    double longestMilliseconds_ = 0;
    std::map<std::string, int> failures_;
};
