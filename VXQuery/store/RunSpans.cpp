// Seconds from julian days, the length classes and the judgement of one row.
#include "RunSpans.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::int64_t Lowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Highest = std::numeric_limits<std::int32_t>::max();

int BitLength(std::uint64_t value) {
    int bits = 0;
    for (; value != 0; value >>= 1) {
        ++bits;
    }
    return bits;
}

}  // namespace

std::int64_t RunSpans::SecondOf(double julianDay) const {
    const double seconds = std::floor((julianDay - baseDay_) * 86400.0);
    if (!(seconds > static_cast<double>(Lowest))) {
        return Lowest;
    }
    if (!(seconds < static_cast<double>(Highest))) {
        return Highest;
    }
    return static_cast<std::int64_t>(seconds);
}

bool RunSpans::Add(std::int64_t rowid, double creation, double end) {
    const std::int64_t from = SecondOf(creation);
    const std::int64_t to = SecondOf(end);
    if (rowid < 0 || rowid > std::numeric_limits<std::uint32_t>::max() || from <= Lowest ||
        to >= Highest || to < from || end < creation) {
        return false;
    }
    classes_[BitLength(static_cast<std::uint64_t>(to - from))].push_back(
        {static_cast<std::int32_t>(from), static_cast<std::int32_t>(to),
         static_cast<std::uint32_t>(rowid)});
    return true;
}

// The recorder writes runs in creation order, so the rows usually come sorted; the order of equal
// creations does not matter, so no sort needs a buffer beside the rows.
void RunSpans::Finish() {
    const auto earlier = [](const SpanRow& a, const SpanRow& b) { return a.creation < b.creation; };
    for (std::vector<SpanRow>& rows : classes_) {
        if (!std::is_sorted(rows.begin(), rows.end(), earlier)) {
            std::sort(rows.begin(), rows.end(), earlier);
        }
        rows.shrink_to_fit();
    }
}

std::size_t RunSpans::Count() const {
    std::size_t count = 0;
    for (const std::vector<SpanRow>& rows : classes_) {
        count += rows.size();
    }
    return count;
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
