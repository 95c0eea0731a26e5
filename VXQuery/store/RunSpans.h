// The ended runs of the store by time, in memory, so that the rows a period's filter may select
// are found without reading the others. Times are kept as the whole seconds DATETIME shows for the
// engine's julian days, counted from a base day; that keeps their order, so a row whose second
// lies strictly beyond a bound's second lies strictly beyond the bound, and only rows in the
// bound's own second need the engine to decide. Being the seconds shown, they also add up to the
// run times the engine works out from DATETIME.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// One run: the seconds of its creation and end (end >= creation) and its rowid.
struct SpanRow {
    std::int32_t creation;
    std::int32_t end;
    std::uint32_t rowid;
};

// What the period filters (creation inside, end inside, or created before and ended after, all
// strict) make of a row, judged by seconds alone.
enum class SpanMatch {
    None,      // the filters select it for no value within its seconds
    Possible,  // it lies in a bound's second: only the engine can tell
    Certain,   // the filters select it whatever the exact values
};

class RunSpans {
  public:
    // Seconds count from baseDay, a julian day.
    explicit RunSpans(double baseDay = 0) : baseDay_(baseDay) {}

    // The second DATETIME shows for a julian day, from the base day, saturated to the 32-bit
    // range; rows are held only strictly inside it, so that a saturated bound still compares
    // truly with every row.
    std::int64_t SecondOf(double julianDay) const;

    // Holds the run when its seconds and rowid fit and it does not end before it begins; false
    // otherwise, and the caller leaves that row to the engine. Add is for a first reading, in any
    // order, closed by Finish, which puts the runs in their classes and sorts them; Add itself
    // never moves the runs already added, so that it costs the same for every run. Insert is for a
    // run read afterwards, such as a new run of the recorder's, and keeps the order as it goes.
    bool Add(std::int64_t rowid, double creation, double end);
    void Finish();
    bool Insert(std::int64_t rowid, double creation, double end);

    std::size_t Count() const;
    std::size_t MemoryBytes() const;

    static SpanMatch MatchOf(const SpanRow& row, std::int64_t start, std::int64_t end);

    // Calls visit(row) for every row that may meet the period whose bounds lie in the seconds
    // start and end (and for some that do not), until visit returns false. Runs are grouped by
    // the bit length of their length in seconds, so only rows created at most one class length
    // before the period are looked at. A period that ends before it starts is looked at whole
    // between its bounds, since a run spanning it from either side is selected.
    template <class Visit>
    void ForEachNear(std::int64_t start, std::int64_t end, Visit visit) const {
        const std::int64_t first = std::min(start, end);
        const std::int64_t last = std::max(start, end);
        for (std::size_t length = 0; length < classes_.size(); ++length) {
            const LengthClass& lengthClass = classes_[length];
            const std::int64_t earliest = first - ((std::int64_t{1} << length) - 1);
            auto row = LowerBound(lengthClass.sorted, earliest);
            for (; row != lengthClass.sorted.end() && row->creation <= last; ++row) {
                if (!visit(*row)) {
                    return;
                }
            }
            for (const SpanRow& late : lengthClass.late) {
                if (late.creation >= earliest && late.creation <= last && !visit(late)) {
                    return;
                }
            }
        }
    }

  private:
    // Runs of one length class by creation; a run read later whose creation comes before the
    // last one's waits in late, a few at most, until enough of them are merged in at once.
    struct LengthClass {
        std::vector<SpanRow> sorted;
        std::vector<SpanRow> late;
    };

    static std::vector<SpanRow>::const_iterator LowerBound(const std::vector<SpanRow>& rows,
                                                           std::int64_t creation);
    std::optional<SpanRow> RowOf(std::int64_t rowid, double creation, double end) const;
    static void MergeLate(LengthClass& lengthClass);

    double baseDay_;
    std::array<LengthClass, 33> classes_;      // by bit length of end - creation
    std::vector<std::vector<SpanRow>> added_;  // what Add took, in blocks, until Finish
};
