// Holding the rows of Process as they are read, and answering from them, every answer ending in
// the engine.
#include "IndexedRuns.h"

#include "vxshared/StoreConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Rows the engine decides on every answer (times that are not numbers, or out of the spans'
// range). Past this many nothing is held at all.
constexpr std::size_t OddRowLimit = 10000;
// Runs without an end, read again at every catch-up. Past this many nothing is held at all.
constexpr std::size_t OpenRowLimit = 20000;
// Rows whose part of a total the engine works out, and CRCs whose total is held (about 3 MB).
// Past either many the totals are not held, and the literal statement sums a total.
constexpr std::size_t EngineTotalLimit = 10000;
constexpr std::size_t CrcLimit = 65536;
// Runs the index holds at most, at twelve bytes each.
constexpr std::size_t RunLimit = std::size_t{64} << 20;
// Rows one answer may hand to the engine; past this many the caller runs the literal statement.
constexpr std::size_t CandidateLimit = 50000;
// Runs a period certainly holds that an answer has the engine confirm: one that is still there
// as read is enough, and all of these gone means the store changed under the index.
constexpr std::size_t CertainChecked = 16;
// Rowids per block of the fingerprints: a block of rows is read in a millisecond or so.
constexpr int BlockBits = 12;

// The first millisecond DATETIME shows in a year the program reads (1400-01-01 00:00:00, the
// julian day 2232399.5), and the julian day from which it shows no time at all.
constexpr std::int64_t FirstReadableMillisecond = 192879316800000;
constexpr double FirstDayWithoutTime = 5373484.5;

bool SameName(const std::string& a, const char* b) {
    return a.size() == std::strlen(b) && std::equal(a.begin(), a.end(), b, [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool Names(const std::vector<std::string>& columns, const char* name) {
    return std::any_of(columns.begin(), columns.end(),
                       [name](const std::string& column) { return SameName(column, name); });
}

bool IsNumber(const StoredValue& value) {
    return value.type == SQLITE_INTEGER || value.type == SQLITE_FLOAT;
}

std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

std::uint64_t DigestOfBytes(const void* bytes, int length) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    const auto* at = static_cast<const unsigned char*>(bytes);
    for (int i = 0; i < length; ++i) {
        hash = (hash ^ at[i]) * 0x100000001B3ULL;
    }
    return Mix(hash ^ static_cast<std::uint64_t>(length));
}

StoredValue ReadValue(sqlite3_stmt* row, int column) {
    StoredValue value;
    value.type = sqlite3_column_type(row, column);
    switch (value.type) {
        case SQLITE_INTEGER:
            value.integer = sqlite3_column_int64(row, column);
            value.number = static_cast<double>(value.integer);
            value.digest = Mix(static_cast<std::uint64_t>(value.integer));
            break;
        case SQLITE_FLOAT: {
            value.number = sqlite3_column_double(row, column);
            std::uint64_t bits;
            std::memcpy(&bits, &value.number, sizeof bits);
            value.digest = Mix(bits ^ 0x5555555555555555ULL);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* bytes = value.type == SQLITE_TEXT
                                    ? static_cast<const void*>(sqlite3_column_text(row, column))
                                    : sqlite3_column_blob(row, column);
            value.digest = DigestOfBytes(bytes, sqlite3_column_bytes(row, column)) ^
                           static_cast<std::uint64_t>(value.type);
            break;
        }
        default:
            value.digest = 0x2545F4914F6CDD1DULL;
            break;
    }
    return value;
}

// The second DATETIME shows for a time held as a number (it rounds to the millisecond and drops
// the fraction of the second), counted from the julian day 0; nothing where it shows no time or
// one that the program cannot read back.
std::optional<std::int64_t> ShownSecond(const StoredValue& value) {
    if (!IsNumber(value) || !(value.number >= 0.0 && value.number < FirstDayWithoutTime)) {
        return std::nullopt;
    }
    const auto millisecond = static_cast<std::int64_t>(value.number * 86400000.0 + 0.5);
    if (millisecond < FirstReadableMillisecond) {
        return std::nullopt;
    }
    return millisecond / 1000;
}

void InsertSorted(std::vector<std::int64_t>& rows, std::int64_t rowid) {
    rows.insert(std::lower_bound(rows.begin(), rows.end(), rowid), rowid);
}

}  // namespace

std::string ProcessLayout::RowColumns() const {
    return rowid + ",CreationTime,Destruction," + (hasCrc ? "CRC" : "NULL");
}

// The rowid is read by the first of the engine's three names that is not also a column of its own.
std::optional<ProcessLayout> ReadProcessLayout(sqlite3* connection) {
    std::vector<std::string> columns;
    StoreStatement info(connection, "PRAGMA table_info(Process);");
    while (info.Step()) {
        columns.push_back(info.ColumnText(1) ? info.ColumnText(1) : "");
    }
    if (info.LastStepResult() != SQLITE_DONE || !Names(columns, "ID")) {
        return std::nullopt;
    }
    for (const char* name : {"_rowid_", "rowid", "oid"}) {
        if (!Names(columns, name)) {
            return ProcessLayout{name, Names(columns, "CRC")};
        }
    }
    return std::nullopt;
}

StoredRun ReadStoredRun(sqlite3_stmt* row) {
    return {sqlite3_column_int64(row, 0), ReadValue(row, 1), ReadValue(row, 2), ReadValue(row, 3)};
}

IndexedRuns::IndexedRuns(ProcessLayout layout) : layout_(std::move(layout)) {}

bool IndexedRuns::Add(const StoredRun& run) {
    if (!usable_) {
        return false;
    }
    lastRowId_ = std::max(lastRowId_.value_or(run.rowid), run.rowid);
    const std::uint64_t hash = HashOf(run);
    FingerprintAt(BlockOf(run.rowid)) += hash;
    if (run.destruction.type == SQLITE_NULL) {
        open_[run.rowid] = hash;
        usable_ = open_.size() <= OpenRowLimit;
    } else {
        AddEnded(run);
    }
    return usable_;
}

void IndexedRuns::AddEnded(const StoredRun& run) {
    const bool numbers = IsNumber(run.creation) && IsNumber(run.destruction);
    if (numbers && !based_) {
        spans_ = RunSpans(std::floor(run.creation.number));
        based_ = true;
    }
    const bool held =
        numbers &&
        (finished_ ? spans_.Insert(run.rowid, run.creation.number, run.destruction.number)
                   : spans_.Add(run.rowid, run.creation.number, run.destruction.number));
    if (!held) {
        InsertSorted(odd_, run.rowid);
    }
    usable_ = usable_ && odd_.size() <= OddRowLimit && spans_.Count() + odd_.size() <= RunLimit;
    AddToTotals(run);
}

// A NULL, or an integer beyond 32 bits, equals no checksum the details ask for; a real, a text or
// a blob may, by the engine's rules of comparison, and is left to it, as is a run whose times
// DATETIME shows as nothing the program can read.
void IndexedRuns::AddToTotals(const StoredRun& run) {
    const StoredValue& crc = run.crc;
    if (!layout_.hasCrc || !totalsUsable_ || crc.type == SQLITE_NULL ||
        (crc.type == SQLITE_INTEGER &&
         (crc.integer < 0 || crc.integer > std::numeric_limits<std::uint32_t>::max()))) {
        return;
    }
    const std::optional<std::int64_t> start = ShownSecond(run.creation);
    const std::optional<std::int64_t> end = ShownSecond(run.destruction);
    if (crc.type == SQLITE_INTEGER && start && end) {
        secondsByCrc_[static_cast<std::uint32_t>(crc.integer)] += *end - *start;
    } else {
        InsertSorted(totalsByEngine_, run.rowid);
    }
    if (secondsByCrc_.size() > CrcLimit || totalsByEngine_.size() > EngineTotalLimit) {
        // Moved from empty ones, so that their memory goes too.
        totalsUsable_ = false;
        totalsByEngine_ = std::vector<std::int64_t>();
        secondsByCrc_ = std::unordered_map<std::uint32_t, std::int64_t>();
    }
}

void IndexedRuns::Finish() {
    spans_.Finish();
    finished_ = true;
}

bool IndexedRuns::Reread(std::int64_t rowid, const std::optional<StoredRun>& run) {
    const auto open = open_.find(rowid);
    if (!usable_ || open == open_.end()) {
        return usable_;
    }
    FingerprintAt(BlockOf(rowid)) -= open->second;
    open_.erase(open);
    if (!run) {
        return usable_;
    }
    const std::uint64_t hash = HashOf(*run);
    FingerprintAt(BlockOf(rowid)) += hash;
    if (run->destruction.type == SQLITE_NULL) {
        open_[rowid] = hash;
    } else {
        AddEnded(*run);
    }
    return usable_;
}

std::vector<std::int64_t> IndexedRuns::OpenRowIds() const {
    std::vector<std::int64_t> rows;
    rows.reserve(open_.size());
    for (const auto& [rowid, hash] : open_) {
        rows.push_back(rowid);
    }
    return rows;
}

bool IndexedRuns::TooLarge() const {
    return spans_.Count() + odd_.size() > RunLimit;
}

std::size_t IndexedRuns::Count() const {
    return spans_.Count() + odd_.size() + open_.size();
}

// A node of an ordered map holds its pair and about four pointers' worth beside it; a node of the
// hashed one as much, and its table a pointer a bucket.
std::size_t IndexedRuns::MemoryBytes() const {
    constexpr std::size_t MapNode = 32 + 16;
    return spans_.MemoryBytes() +
           (odd_.capacity() + totalsByEngine_.capacity()) * sizeof(std::int64_t) +
           (open_.size() + blocks_.size() + secondsByCrc_.size()) * MapNode +
           secondsByCrc_.bucket_count() * sizeof(void*);
}

std::optional<bool> IndexedRuns::HoldsRun(sqlite3* connection, double start, double end,
                                          const std::string& condition) const {
    const std::int64_t from = spans_.SecondOf(start);
    const std::int64_t to = spans_.SecondOf(end);
    std::vector<std::int64_t> candidates = odd_;
    std::size_t certain = 0;
    spans_.ForEachNear(from, to, [&](const SpanRow& row) {
        const SpanMatch match = RunSpans::MatchOf(row, from, to);
        if (match != SpanMatch::None) {
            candidates.push_back(row.rowid);
        }
        certain += match == SpanMatch::Certain ? 1 : 0;
        return certain < CertainChecked && candidates.size() <= CandidateLimit;
    });
    if (candidates.empty()) {
        return false;
    }
    if (candidates.size() > CandidateLimit) {
        return std::nullopt;
    }
    StoreStatement probe(connection, "SELECT 1 FROM Process WHERE " + RowIdList(candidates) +
                                         " AND " + condition + " LIMIT 1;");
    if (probe.Step()) {
        return true;
    }
    // The visit stopped at the runs it had the engine confirm: with all of them gone, the rest
    // was not looked at.
    const bool complete = certain < CertainChecked;
    return probe.LastStepResult() == SQLITE_DONE && complete ? std::optional<bool>(false)
                                                             : std::nullopt;
}

std::optional<std::vector<std::int64_t>> IndexedRuns::WindowCandidates(double start,
                                                                       double end) const {
    const std::int64_t from = spans_.SecondOf(start);
    const std::int64_t to = spans_.SecondOf(end);
    std::vector<std::int64_t> candidates = odd_;
    spans_.ForEachNear(from, to, [&](const SpanRow& row) {
        if (RunSpans::MatchOf(row, from, to) != SpanMatch::None) {
            candidates.push_back(row.rowid);
        }
        return candidates.size() <= CandidateLimit;
    });
    if (candidates.size() > CandidateLimit) {
        return std::nullopt;
    }
    std::sort(candidates.begin(), candidates.end());
    return candidates;
}

// A row the seconds judge certainly selected adds its seconds within the period, clipped as the
// engine clips them, when DATETIME shows both of its times: strictly after the first second of
// day 0 and before the first day it shows no time for.
std::optional<IndexedRuns::PeriodTally> IndexedRuns::TallyOfPeriod(double start, double end,
                                                                   double from, double to) const {
    const std::int64_t first = spans_.SecondOf(start);
    const std::int64_t last = spans_.SecondOf(end);
    const std::int64_t inFrom = spans_.SecondOf(from);
    const std::int64_t inTo = spans_.SecondOf(to);
    const std::int64_t shownAfter = spans_.SecondOf(0.0);
    const std::int64_t shownBefore = spans_.SecondOf(FirstDayWithoutTime);
    PeriodTally tally{0, 0, odd_};
    spans_.ForEachNear(first, last, [&](const SpanRow& row) {
        const SpanMatch match = RunSpans::MatchOf(row, first, last);
        if (match == SpanMatch::Certain && row.creation > shownAfter && row.end < shownBefore) {
            ++tally.runs;
            tally.seconds +=
                std::max<std::int64_t>(0, std::min<std::int64_t>(row.end, inTo) -
                                              std::max<std::int64_t>(row.creation, inFrom));
        } else if (match != SpanMatch::None) {
            tally.engineRows.push_back(row.rowid);
        }
        return tally.engineRows.size() <= CandidateLimit;
    });
    if (tally.engineRows.size() > CandidateLimit) {
        return std::nullopt;
    }
    std::sort(tally.engineRows.begin(), tally.engineRows.end());
    return tally;
}

std::optional<IndexedRuns::CrcTotal> IndexedRuns::TotalOfCrc(std::uint32_t crc) const {
    if (!layout_.hasCrc || !totalsUsable_) {
        return std::nullopt;
    }
    const auto seconds = secondsByCrc_.find(crc);
    return CrcTotal{seconds != secondsByCrc_.end() ? seconds->second : 0, totalsByEngine_};
}

std::string IndexedRuns::RowIdList(const std::vector<std::int64_t>& rows) const {
    std::string list = layout_.rowid + " IN (";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        list += (i == 0 ? "" : ",") + std::to_string(rows[i]);
    }
    return list + ")";
}

std::int64_t IndexedRuns::BlockOf(std::int64_t rowid) {
    return rowid >> BlockBits;  // rounds down, negative rowids too
}

std::int64_t IndexedRuns::FirstRowIdOf(std::int64_t block) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(block) << BlockBits);
}

std::uint64_t IndexedRuns::HashOf(const StoredRun& run) {
    std::uint64_t hash = Mix(static_cast<std::uint64_t>(run.rowid) ^ 0x6A09E667F3BCC909ULL);
    for (const StoredValue* value : {&run.creation, &run.destruction, &run.crc}) {
        hash = Mix(hash ^ value->digest);
    }
    return hash;
}

std::int64_t IndexedRuns::LastRowIdOf(std::int64_t block) {
    return FirstRowIdOf(block) + ((std::int64_t{1} << BlockBits) - 1);
}

// Rows mostly come in rowid order, so the block of the last one is usually the block of the next.
std::uint64_t& IndexedRuns::FingerprintAt(std::int64_t block) {
    if (lastBlock_ == blocks_.end() || lastBlock_->first != block) {
        lastBlock_ = blocks_.try_emplace(block, 0).first;
    }
    return lastBlock_->second;
}

std::uint64_t IndexedRuns::FingerprintOf(std::int64_t block) const {
    const auto found = blocks_.find(block);
    return found != blocks_.end() ? found->second : 0;
}

std::optional<std::int64_t> IndexedRuns::FirstBlockFrom(std::int64_t block) const {
    for (auto held = blocks_.lower_bound(block); held != blocks_.end(); ++held) {
        if (held->second != 0) {
            return held->first;
        }
    }
    return std::nullopt;
}
