#include "RunList.h"

#include <algorithm>
#include <tuple>

namespace {

const char* const Titles[RunColumnCount] = {"Start",   "End",  "Duration", "File",
                                            "Product", "User", "Path"};

std::string TimeCell(const Time& time) {
    return time.is_special() ? std::string() : IsoText(time);
}

// What a time or a duration sorts by: the readable ones first, by value.
template <typename Value>
std::tuple<bool, Value> SortKey(const Value& value) {
    return {value.is_special(), value.is_special() ? Value() : value};
}

Duration DurationOf(const Time& start, const Time& end) {
    if (start.is_special() || end.is_special()) {
        return Duration(boost::posix_time::not_a_date_time);
    }
    return end - start;
}

std::string FileOf(const std::string& path) {
    const std::size_t folder = path.find_last_of("\\/");
    return folder == std::string::npos ? path : path.substr(folder + 1);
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
void RunList::Rebuild(const ProcessWindow& window, const TimelineLayout& layout) {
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
    std::stable_sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) {
        return SortKey(a.start) < SortKey(b.start);
    });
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

bool RunList::Before(std::size_t a, std::size_t b, RunColumn column) const {
    const Run& first = runs_[a];
    const Run& second = runs_[b];
    switch (column) {
        case RunColumn::Start:
            return SortKey(first.start) < SortKey(second.start);
        case RunColumn::End:
            return SortKey(first.end) < SortKey(second.end);
        case RunColumn::Duration:
            return SortKey(DurationOf(first.start, first.end)) <
                   SortKey(DurationOf(second.start, second.end));
        default:
            return CellOf(first, column) < CellOf(second, column);
    }
}

void RunList::Sort() {
    order_.resize(runs_.size());
    for (std::size_t index = 0; index < order_.size(); ++index) {
        order_[index] = index;
    }
    if (sortColumn_) {
        const RunColumn column = *sortColumn_;
        const bool descending = descending_;
        std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            return descending ? Before(b, a, column) : Before(a, b, column);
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
            return FileOf(run.path);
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
            text += (column == 0 ? "" : "\t") + Cell(row, static_cast<RunColumn>(column));
        }
        text += "\r\n";
    }
    return text;
}
