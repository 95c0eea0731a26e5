// The check of the blocks of rowids that a look at the pages found changed, each read whole by its
// rowids and summed as the index sums its fingerprint.
#include "ChangedBlocks.h"

#include "vxshared/StoreConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace {

// Blocks one check reads in one transaction, and in all after one look before it gives up and has
// the store read anew, which costs no more.
constexpr int BlocksPerCheck = 4;
constexpr std::size_t CheckedBlockLimit = 4096;

// What a read found, and the engine's result of its last step, which tells whether it failed.
template <class Value>
struct Found {
    Value value{};
    int result = SQLITE_DONE;

    bool Failed() const { return result != SQLITE_DONE && result != SQLITE_ROW; }
};

// The fingerprint of a block as the store holds it now.
Found<std::uint64_t> StoredFingerprint(sqlite3* connection, const ProcessLayout& layout,
                                       std::int64_t block) {
    StoreStatement rows(connection, "SELECT " + layout.RowColumns() + " FROM Process WHERE " +
                                        layout.rowid + " BETWEEN " +
                                        std::to_string(IndexedRuns::FirstRowIdOf(block)) + " AND " +
                                        std::to_string(IndexedRuns::LastRowIdOf(block)) + ";");
    std::uint64_t print = 0;
    while (rows.Step()) {
        print += IndexedRuns::HashOf(ReadStoredRun(rows.Handle()));
    }
    return {print, rows.LastStepResult()};
}

// The block of the store's first row within range, found by the rowid alone; nothing when the
// range holds no row.
Found<std::optional<std::int64_t>> FirstStoredBlock(sqlite3* connection,
                                                    const ProcessLayout& layout,
                                                    const RowIdRange& range) {
    StoreStatement first(connection, "SELECT min(" + layout.rowid + ") FROM Process WHERE " +
                                         layout.rowid + " BETWEEN " + std::to_string(range.first) +
                                         " AND " + std::to_string(range.last) + ";");
    if (!first.Step() || first.ColumnIsNull(0)) {
        return {std::nullopt, first.LastStepResult()};
    }
    return {IndexedRuns::BlockOf(sqlite3_column_int64(first.Handle(), 0)), SQLITE_ROW};
}

}  // namespace

void ChangedBlocks::Restart(const std::string& path) {
    {
        const std::lock_guard<std::mutex> hold(watchMutex_);
        watch_.Look(path);
    }
    pending_.clear();
}

std::optional<std::vector<RowIdRange>> ChangedBlocks::Look(const std::string& path) {
    const std::lock_guard<std::mutex> hold(watchMutex_);
    return watch_.Look(path);
}

void ChangedBlocks::Add(std::vector<RowIdRange> changed) {
    changed.insert(changed.end(), pending_.begin(), pending_.end());
    pending_ = Merged(std::move(changed));
    blocksChecked_ = 0;
}

void ChangedBlocks::Clear() {
    pending_.clear();
}

std::size_t ChangedBlocks::MemoryBytes() {
    const std::lock_guard<std::mutex> hold(watchMutex_);
    return watch_.MemoryBytes();
}

ReadEnd ChangedBlocks::CheckNext(sqlite3* connection, const IndexedRuns& runs) {
    for (int checked = 0; checked < BlocksPerCheck && !pending_.empty(); ++checked) {
        const ReadEnd end = CheckFirst(connection, runs);
        if (end != ReadEnd::Behind) {
            return end;
        }
    }
    return pending_.empty() ? ReadEnd::Done : ReadEnd::Behind;
}

// Checks the first block that holds rows of the first pending range and takes it off the range:
// Behind when it holds what the index holds, or the range holds no row.
ReadEnd ChangedBlocks::CheckFirst(sqlite3* connection, const IndexedRuns& runs) {
    const ProcessLayout& layout = runs.Layout();
    RowIdRange& range = pending_.front();
    const Found<std::optional<std::int64_t>> stored = FirstStoredBlock(connection, layout, range);
    if (stored.Failed()) {
        return EndOfFailure(stored.result);
    }
    std::optional<std::int64_t> block = stored.value;
    const std::optional<std::int64_t> held = runs.FirstBlockFrom(IndexedRuns::BlockOf(range.first));
    if (held && *held <= IndexedRuns::BlockOf(range.last)) {
        block = block ? std::min(*block, *held) : held;
    }
    if (!block) {
        pending_.erase(pending_.begin());
        return ReadEnd::Behind;
    }
    const Found<std::uint64_t> print = StoredFingerprint(connection, layout, *block);
    if (print.Failed()) {
        return EndOfFailure(print.result);
    }
    if (print.value != runs.FingerprintOf(*block) || ++blocksChecked_ > CheckedBlockLimit) {
        return ReadEnd::Stale;
    }
    if (IndexedRuns::LastRowIdOf(*block) >= range.last) {
        pending_.erase(pending_.begin());
    } else {
        range.first = IndexedRuns::LastRowIdOf(*block) + 1;
    }
    return ReadEnd::Behind;
}
