#include "RunList.h"

#include "vxshared/FileName.h"

#include <algorithm>
#include <tuple>

namespace {

const char* const Titles[RunColumnCount] = {"Start",   "End",  "Duration", "File",
                                            "Product", "User", "Path"};

std::string TimeCell(const Time& time) {
    return time.is_special() ? std::string() : IsoText(time);
}

// What a row sorts by in one column: the times and durations the store gave readably first, by
// their seconds, and texts by their bytes. Made once a row before a sort, so that no comparison
// formats a cell.
struct SortKey {
    bool unreadable = false;
    std::int64_t seconds = 0;
    std::string text;

    bool operator<(const SortKey& other) const {
        return std::tie(unreadable, seconds, text) <
               std::tie(other.unreadable, other.seconds, other.text);
    }
};

SortKey KeyOf(const Duration& duration) {
    if (duration.is_special()) {
        return {true, 0, {}};
    }
    return {false, static_cast<std::int64_t>(duration.total_seconds()), {}};
}

SortKey KeyOf(const Time& time) {
    if (time.is_special()) {
        return {true, 0, {}};
    }
    return KeyOf(time - Time(boost::gregorian::date(1400, 1, 1)));
}

Duration DurationOf(const Time& start, const Time& end) {
    if (start.is_special() || end.is_special()) {
        return Duration(boost::posix_time::not_a_date_time);
    }
    return end - start;
}

bool IsTimeColumn(RunColumn column) {
    return column == RunColumn::Start || column == RunColumn::End || column == RunColumn::Duration;
}

SortKey TimeKey(const Time& start, const Time& end, RunColumn column) {
    switch (column) {
        case RunColumn::Start:
            return KeyOf(start);
        case RunColumn::End:
            return KeyOf(end);
        default:
            return KeyOf(DurationOf(start, end));
    }
}

// Whether a spreadsheet would read the text as a formula: its first character after any blanks,
// which some spreadsheets trim from a pasted cell, is one that starts one.
bool StartsFormula(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string::npos && std::string("=+-@").find(text[first]) != std::string::npos;
}

// A cell as a spreadsheet reads tab-separated text. A text that comes from outside the program (a
// path, a file or product name, a user) and would start a formula gets a leading apostrophe, which
// makes a spreadsheet take the rest as text. A cell holding a tab, a quote or a line break is
// quoted, its quotes doubled, so that it stays one cell. The times and durations are the
// program's own texts of numbers: a negative duration stays a number.
std::string ClipboardCell(std::string text, bool fromOutside) {
    if (fromOutside && StartsFormula(text)) {
        text.insert(0, 1, '\'');
    }
    if (text.find_first_of("\t\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

template <typename Map>
typename Map::mapped_type ValueOr(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found != map.end() ? found->second : typename Map::mapped_type();
}

}  // namespace

const char* RunColumnTitle(RunColumn column) {
    return Titles[static_cast<int>(column)];
}

// The run map is ordered by ID; a stable sort by creation leaves equal creations by ID.
void RunList::Rebuild(const TimelineLayout& layout) {
    const ProcessWindow& window = layout.processWindow;
    runs_.clear();
    runs_.reserve(window.runMap.size());
    for (const auto& [id, span] : window.runMap) {
        Run run{id, span.creation, span.destruction, {}, ValueOr(layout.pathByProcess, id)};
        const auto pathKey = window.pathKeyMap.find(id);
        if (pathKey != window.pathKeyMap.end()) {
            run.product = ValueOr(layout.productNameByPath, pathKey->second);
        }
        runs_.push_back(std::move(run));
    }
    std::stable_sort(runs_.begin(), runs_.end(),
                     [](const Run& a, const Run& b) { return KeyOf(a.start) < KeyOf(b.start); });
    users_.clear();
    ++generation_;
    Sort();
}

void RunList::SetUsers(unsigned generation, std::map<std::int32_t, std::string> users) {
    if (generation != generation_) {
        return;
    }
    users_ = std::move(users);
    if (sortColumn_ == RunColumn::User) {
        Sort();
    }
}

void RunList::SortBy(RunColumn column) {
    descending_ = sortColumn_ == column && !descending_;
    sortColumn_ = column;
    Sort();
}

void RunList::Sort() {
    order_.resize(runs_.size());
    for (std::size_t index = 0; index < order_.size(); ++index) {
        order_[index] = index;
    }
    if (sortColumn_) {
        std::vector<SortKey> keys;
        keys.reserve(runs_.size());
        for (const Run& run : runs_) {
            keys.push_back(IsTimeColumn(*sortColumn_)
                               ? TimeKey(run.start, run.end, *sortColumn_)
                               : SortKey{false, 0, CellOf(run, *sortColumn_)});
        }
        const bool descending = descending_;
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            return descending ? keys[b] < keys[a] : keys[a] < keys[b];
        });
    }
    positionOf_.clear();
    for (std::size_t position = 0; position < order_.size(); ++position) {
        positionOf_.emplace(runs_[order_[position]].id, position);
    }
}

std::string RunList::CellOf(const Run& run, RunColumn column) const {
    switch (column) {
        case RunColumn::Start:
            return TimeCell(run.start);
        case RunColumn::End:
            return TimeCell(run.end);
        case RunColumn::Duration: {
            const Duration duration = DurationOf(run.start, run.end);
            return duration.is_special() ? std::string() : DurationText(duration);
        }
        case RunColumn::File:
            return FileNameOf(run.path);
        case RunColumn::Product:
            return run.product;
        case RunColumn::User:
            return ValueOr(users_, run.id);
        case RunColumn::Path:
            return run.path;
    }
    return {};
}

std::string RunList::Cell(std::size_t row, RunColumn column) const {
    return CellOf(runs_[order_[row]], column);
}

std::int32_t RunList::RunAt(std::size_t row) const {
    return runs_[order_[row]].id;
}

std::optional<std::size_t> RunList::RowOf(std::int32_t runId) const {
    const auto found = positionOf_.find(runId);
    if (found == positionOf_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::vector<std::int32_t> RunList::RunIds() const {
    std::vector<std::int32_t> ids;
    ids.reserve(runs_.size());
    for (const Run& run : runs_) {
        ids.push_back(run.id);
    }
    return ids;
}

std::string RunList::CopyText(const std::vector<std::size_t>& rows) const {
    std::string text;
    for (int column = 0; column < RunColumnCount; ++column) {
        text += (column == 0 ? "" : "\t") + std::string(Titles[column]);
    }
    text += "\r\n";
    for (const std::size_t row : rows) {
        for (int column = 0; column < RunColumnCount; ++column) {
            const auto runColumn = static_cast<RunColumn>(column);
            text += (column == 0 ? "" : "\t") +
                    ClipboardCell(Cell(row, runColumn), !IsTimeColumn(runColumn));
        }
        text += "\r\n";
    }
    return text;
}
