// Seconds from julian days, the length classes and the judgement of one row.
#include "RunSpans.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

constexpr std::int64_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Highest = std::numeric_limits<std::int32_t>::max();
// Late runs of one class that wait before they are merged in: few enough to look at one by one.
constexpr std::size_t LateLimit = 256;
// Runs a block of a first reading holds.
constexpr std::size_t AddedBlock = 65536;

bool Earlier(const SpanRow& a, const SpanRow& b) {
    return a.creation < b.creation;
}

// Grows by an eighth, not the double a vector takes by itself, so that rows added to millions
// cost little beside them.
void Append(std::vector<SpanRow>& rows, const SpanRow& row) {
    if (rows.size() == rows.capacity()) {
        rows.reserve(rows.size() + rows.size() / 8 + 64);
    }
    rows.push_back(row);
}

int BitLength(std::uint64_t value) {
    int bits = 0;
    for (; value != 0; value >>= 1) {
        ++bits;
    }
    return bits;
}

}  // namespace

// As the engine does: the julian day to the nearest millisecond, rounded halves up; only then
// the second, rounded down. Every step keeps the order of the days.
std::int64_t RunSpans::SecondOf(double julianDay) const {
    const double millisecond = std::floor(julianDay * 86400000.0 + 0.5);
    const double seconds = std::floor(millisecond / 1000.0) - baseDay_ * 86400.0;
    if (!(seconds > static_cast<double>(Lowest))) {
        return Lowest;
    }
    if (!(seconds < static_cast<double>(Highest))) {
        return Highest;
    }
    return static_cast<std::int64_t>(seconds);
}

std::optional<SpanRow> RunSpans::RowOf(std::int64_t rowid, double creation, double end) const {
    const std::int64_t from = SecondOf(creation);
    const std::int64_t to = SecondOf(end);
    if (rowid < 0 || rowid > std::numeric_limits<std::uint32_t>::max() || from <= Lowest ||
        to >= Highest || to < from || end < creation) {
        return std::nullopt;
    }
    return SpanRow{static_cast<std::int32_t>(from), static_cast<std::int32_t>(to),
                   static_cast<std::uint32_t>(rowid)};
}

namespace {

std::size_t ClassOf(const SpanRow& row) {
    return static_cast<std::size_t>(
        BitLength(static_cast<std::uint64_t>(std::int64_t{row.end} - row.creation)));
}

}  // namespace

bool RunSpans::Add(std::int64_t rowid, double creation, double end) {
    const std::optional<SpanRow> row = RowOf(rowid, creation, end);
    if (row) {
        if (added_.empty() || added_.back().size() == AddedBlock) {
            added_.emplace_back().reserve(AddedBlock);
        }
        added_.back().push_back(*row);
    }
    return row.has_value();
}

// The recorder writes runs in creation order, so the rows usually come sorted; the order of equal
// creations does not matter, so no sort needs a buffer beside the rows.
void RunSpans::Finish() {
    std::array<std::size_t, 33> counts = {};
    for (const std::vector<SpanRow>& block : added_) {
        for (const SpanRow& row : block) {
            ++counts[ClassOf(row)];
        }
    }
    for (std::size_t length = 0; length < classes_.size(); ++length) {
        classes_[length].sorted.reserve(classes_[length].sorted.size() + counts[length]);
    }
    for (std::vector<SpanRow>& block : added_) {
        for (const SpanRow& row : block) {
            classes_[ClassOf(row)].sorted.push_back(row);
        }
        block = {};
    }
    added_ = {};
    for (LengthClass& lengthClass : classes_) {
        std::vector<SpanRow>& rows = lengthClass.sorted;
        if (!std::is_sorted(rows.begin(), rows.end(), Earlier)) {
            std::sort(rows.begin(), rows.end(), Earlier);
        }
    }
}

bool RunSpans::Insert(std::int64_t rowid, double creation, double end) {
    const std::optional<SpanRow> row = RowOf(rowid, creation, end);
    if (!row) {
        return false;
    }
    LengthClass& lengthClass = classes_[ClassOf(*row)];
    if (lengthClass.sorted.empty() || !Earlier(*row, lengthClass.sorted.back())) {
        Append(lengthClass.sorted, *row);
    } else {
        lengthClass.late.push_back(*row);
        if (lengthClass.late.size() >= LateLimit) {
            MergeLate(lengthClass);
        }
    }
    return true;
}

// The late runs belong near the end of the class, so only the rows from the first of them on are
// moved.
void RunSpans::MergeLate(LengthClass& lengthClass) {
    std::vector<SpanRow>& late = lengthClass.late;
    std::vector<SpanRow>& sorted = lengthClass.sorted;
    std::sort(late.begin(), late.end(), Earlier);
    const auto from = std::upper_bound(sorted.begin(), sorted.end(), late.front(), Earlier);
    std::vector<SpanRow> after(from, sorted.end());
    sorted.erase(from, sorted.end());
    const std::size_t needed = sorted.size() + after.size() + late.size();
    if (needed > sorted.capacity()) {
        sorted.reserve(needed + needed / 8);
    }
    std::merge(after.begin(), after.end(), late.begin(), late.end(), std::back_inserter(sorted),
               Earlier);
    late.clear();
}

std::size_t RunSpans::Count() const {
    std::size_t count = 0;
    for (const LengthClass& lengthClass : classes_) {
        count += lengthClass.sorted.size() + lengthClass.late.size();
    }
    for (const std::vector<SpanRow>& block : added_) {
        count += block.size();
    }
    return count;
}

std::size_t RunSpans::MemoryBytes() const {
    std::size_t bytes = 0;
    for (const LengthClass& lengthClass : classes_) {
        bytes += (lengthClass.sorted.capacity() + lengthClass.late.capacity()) * sizeof(SpanRow);
    }
    for (const std::vector<SpanRow>& block : added_) {
        bytes += block.capacity() * sizeof(SpanRow);
    }
    return bytes;
}

SpanMatch RunSpans::MatchOf(const SpanRow& row, std::int64_t start, std::int64_t end) {
    const std::int64_t c = row.creation;
    const std::int64_t d = row.end;
    if ((c > start && c < end) || (d > start && d < end) || (c < start && d > end)) {
        return SpanMatch::Certain;
    }
    if ((c >= start && c <= end) || (d >= start && d <= end) || (c <= start && d >= end)) {
        return SpanMatch::Possible;
    }
    return SpanMatch::None;
}

std::vector<SpanRow>::const_iterator RunSpans::LowerBound(const std::vector<SpanRow>& rows,
                                                          std::int64_t creation) {
    return std::lower_bound(
        rows.begin(), rows.end(), creation,
        [](const SpanRow& row, std::int64_t value) { return row.creation < value; });
}
