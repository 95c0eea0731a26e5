// The rows of Process as the run index holds them, read row by row in rowid order and kept up to
// date by what is new: the ended runs by time (RunSpans), the rows the engine always decides
// itself (odd), the runs without an end yet (open, read again at every catch-up), the total run
// time of every executable by CRC (up to a bound, past which the literal statement sums them),
// and a fingerprint of each block of rowids, against which the store's own rows are checked. Every
// answer ends in the engine, on the connection the caller holds: rows the seconds alone cannot
// judge, and the odd rows, are decided by the filter's own text on those rows only.
#pragma once

#include "RunSpans.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// How Process is read: the name its rowid goes by and whether it has the columns the index uses.
// Nothing when the index cannot read it: no ID column (the probes and the load name it, so they
// fail) or every name of the rowid taken by a column.
struct ProcessLayout {
    std::string rowid;
    bool hasCrc = false;

    // The index's selection of a row: rowid, CreationTime, Destruction and CRC (NULL without one).
    std::string RowColumns() const;
};
std::optional<ProcessLayout> ReadProcessLayout(sqlite3* connection);

// One value of a row as the engine gives it, enough to tell it from any other value.
struct StoredValue {
    int type = 0;  // the engine's type code
    double number = 0;
    std::int64_t integer = 0;
    std::uint64_t digest = 0;
};

// One row of Process as the index reads it (see ProcessLayout::RowColumns).
struct StoredRun {
    std::int64_t rowid = 0;
    StoredValue creation;
    StoredValue destruction;
    StoredValue crc;
};
StoredRun ReadStoredRun(sqlite3_stmt* row);

class IndexedRuns {
  public:
    explicit IndexedRuns(ProcessLayout layout = {});
    IndexedRuns(const IndexedRuns&) = delete;
    IndexedRuns& operator=(const IndexedRuns&) = delete;

    // A row read for the first time, above every rowid held; false when the index can no longer
    // hold the store (too many odd or open rows, or more runs than it takes), and then nothing
    // held may be used.
    bool Add(const StoredRun& run);
    // Ends a first reading: the runs read so far are sorted once, and later ones are added in
    // order as they come.
    void Finish();
    // An open run read again (nothing when it is gone): its new values replace the old ones.
    bool Reread(std::int64_t rowid, const std::optional<StoredRun>& run);

    const ProcessLayout& Layout() const { return layout_; }
    // The highest rowid added; nothing before the first.
    std::optional<std::int64_t> LastRowId() const { return lastRowId_; }
    std::vector<std::int64_t> OpenRowIds() const;
    std::size_t Count() const;
    // Whether Add refused a run for there being more runs than the index takes.
    bool TooLarge() const;
    std::size_t MemoryBytes() const;

    // Whether a period whose bounds are the engine's values start and end holds a run that its
    // filter condition selects; nothing when too many rows would go to the engine or its
    // statement fails. Reports nothing.
    std::optional<bool> HoldsRun(sqlite3* connection, double start, double end,
                                 const std::string& condition) const;

    // The rows that the window filter between start and end may select, in rowid order; nothing
    // when there are too many to hand to the engine.
    std::optional<std::vector<std::int64_t>> WindowCandidates(double start, double end) const;

    // What a drill-down's figures of a period take from the index alone: the ended runs that its
    // filter between start and end certainly selects, and their whole seconds within the
    // period's own times from and to (julian days), as DATETIME shows them all; the rows left to
    // the engine, which may be selected or whose times DATETIME may not show; nothing when there
    // are too many of those to hand to the engine.
    struct PeriodTally {
        std::int64_t runs = 0;
        std::int64_t seconds = 0;
        std::vector<std::int64_t> engineRows;
    };
    std::optional<PeriodTally> TallyOfPeriod(double start, double end, double from,
                                             double to) const;

    // The summed length in whole seconds, as DATETIME shows the times, of the ended runs that
    // carry crc and whose values the index judges alone, and the rows with that CRC or a value
    // the engine must judge, for the engine to add; nothing when the index cannot tell (a store
    // of too many such rows, or of too many CRCs, whose totals it does not hold).
    struct CrcTotal {
        std::int64_t seconds = 0;
        std::vector<std::int64_t> engineRows;
    };
    std::optional<CrcTotal> TotalOfCrc(std::uint32_t crc) const;

    // "rowid IN (...)" under the name by which the rows were read.
    std::string RowIdList(const std::vector<std::int64_t>& rows) const;

    // Blocks of rowids and their fingerprints: the sum of one hash of every row of the block.
    static std::int64_t BlockOf(std::int64_t rowid);
    static std::int64_t FirstRowIdOf(std::int64_t block);
    static std::int64_t LastRowIdOf(std::int64_t block);
    static std::uint64_t HashOf(const StoredRun& run);
    // The fingerprint of a block, 0 for one that holds no row; and the first block from block on
    // that holds rows.
    std::uint64_t FingerprintOf(std::int64_t block) const;
    std::optional<std::int64_t> FirstBlockFrom(std::int64_t block) const;

  private:
    std::uint64_t& FingerprintAt(std::int64_t block);
    void AddEnded(const StoredRun& run);
    void AddToTotals(const StoredRun& run);

    ProcessLayout layout_;
    bool finished_ = false;
    bool usable_ = true;
    std::optional<std::int64_t> lastRowId_;
    RunSpans spans_;
    bool based_ = false;
    std::vector<std::int64_t> odd_;                 // ended rows the engine decides
    std::map<std::int64_t, std::uint64_t> open_;    // rowid -> hash of the row as read
    std::map<std::int64_t, std::uint64_t> blocks_;  // block -> fingerprint
    std::map<std::int64_t, std::uint64_t>::iterator lastBlock_ = blocks_.end();
    std::unordered_map<std::uint32_t, std::int64_t> secondsByCrc_;
    std::vector<std::int64_t> totalsByEngine_;  // ended rows the totals leave to it
    bool totalsUsable_ = true;
};
