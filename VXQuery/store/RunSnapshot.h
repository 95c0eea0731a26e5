// The ended runs of Process as one read transaction sees them: held by time in RunSpans, with the
// rows whose times are not plain numbers kept apart. The run index holds one of the whole table;
// a drill-down reads one of its own range while the index is not current. Every answer ends in
// the engine, on the connection the rows were read on: rows the seconds alone cannot judge, and
// the odd rows, are decided by the filter's own text on those rows only.
#pragma once

#include "RunSpans.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

class RunSnapshot {
  public:
    // Reads the ended rows of Process that meet where (a clause starting " WHERE ", or empty for
    // all), in the caller's read transaction. False, and nothing held, when Process cannot be read
    // whole, has no ID column (which the probes and the load name, so they fail), or holds too many
    // odd rows.
    bool Read(sqlite3* connection, const std::string& where);

    // Whether a period whose bounds are the engine's values start and end holds a run that its
    // filter condition selects, among the rows read; nothing when too many rows would go to the
    // engine or its statement fails. Reports nothing.
    std::optional<bool> HoldsRun(sqlite3* connection, double start, double end,
                                 const std::string& condition) const;

    // The rows that the window filter between start and end may select, in rowid order; nothing
    // when there are too many to hand to the engine.
    std::optional<std::vector<std::int64_t>> WindowCandidates(double start, double end) const;

    // "rowid IN (...)" under the name by which the rows were read.
    std::string RowIdList(const std::vector<std::int64_t>& rows) const;

  private:
    bool ReadRows(sqlite3* connection, const std::string& where);
    void Clear();

    std::string rowid_;  // how Process's rows are named by rowid
    RunSpans spans_;
    std::vector<std::int64_t> odd_;  // rows the engine always decides itself
};
