// The reports of one operation that may fail once for every row it reads. Each record opens the
// trace file and looks up the program directory, so a store of a hundred thousand unreadable rows
// would hold the operation for minutes: the first few records are written as they come, the rest
// are only counted, and one record at the end of the operation says how many were left out.
#pragma once

#include <string>

class LimitedTrace {
  public:
    // How many records of one operation reach the trace log before the rest are counted.
    static constexpr int RecordsWritten = 10;

    // line and sourceFile are those of the closing record, written when the operation ends.
    LimitedTrace(int line, std::string sourceFile);
    // Writes "<count> more records left out" when any were; a failure to write it is lost.
    ~LimitedTrace();
    LimitedTrace(const LimitedTrace&) = delete;
    LimitedTrace& operator=(const LimitedTrace&) = delete;

    // WriteTrace with exactly these fields while fewer than RecordsWritten have been written;
    // afterwards the record is only counted.
    void Write(const std::string& message, int line, const std::string& sourceFile);

  private:
    int line_;
    std::string sourceFile_;
    int written_ = 0;
    long long leftOut_ = 0;
};
