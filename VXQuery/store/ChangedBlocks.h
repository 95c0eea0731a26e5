// Where the rows of the store may differ from what the run index holds, and their check: a look at
// the store file's pages (PageWatch) names the rowid ranges of the pages that changed, and the
// blocks of rowids that hold rows of those ranges, in the store or in the index, are read a few at
// a time and their fingerprints compared with the ones the index holds. Only blocks that hold rows
// are read, however far apart the rowids lie.
#pragma once

#include "IndexedRuns.h"
#include "PageWatch.h"
#include "RunIndexReads.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

class ChangedBlocks {
  public:
    // A look at the pages from which later looks start, and nothing left to check: the index is
    // about to read the store whole, so every page that changes from here on is looked at again,
    // whether the reading has passed it or not.
    void Restart(const std::string& path);

    // The rowid ranges of the pages that changed since the last look, or nothing when the look
    // cannot tell and the store must be read anew. The look takes no lock of the store, nor the
    // index's: it may run while the index answers.
    std::optional<std::vector<RowIdRange>> Look(const std::string& path);

    // What a look found, still to be checked; the rest under the index's own lock.
    void Add(std::vector<RowIdRange> changed);
    void Clear();
    bool Empty() const { return pending_.empty(); }

    // Checks the next few blocks in the read transaction of connection against runs: Done when
    // nothing is left to check, Behind when more is, Stale when a block differs (or so many were
    // checked since the last look that reading the store anew costs no more), Held or Damaged when
    // a read failed.
    ReadEnd CheckNext(sqlite3* connection, const IndexedRuns& runs);

    std::size_t MemoryBytes();

  private:
    ReadEnd CheckFirst(sqlite3* connection, const IndexedRuns& runs);

    std::mutex watchMutex_;  // the look's own, apart from the index's lock
    PageWatch watch_;
    std::vector<RowIdRange> pending_;  // rows on pages a look found changed, still to check
    std::size_t blocksChecked_ = 0;    // since the last look
};
