// Reading the store into memory, checking that it is still current, and answering from it. Every
// answer ends in the engine: rows the index cannot judge by their seconds alone, and rows whose
// values it does not hold as numbers, are decided by the filter's own text on those rows only.
#include "RunIndex.h"

#include "StoreSql.h"
#include "WindowFilter.h"
#include "vxshared/StoreConnection.h"
#include "vxshared/TraceLog.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <cstring>

namespace {

// Rows the engine decides on every answer (times that are not numbers, or out of the index's
// range). Past this many the index gives no answers at all.
constexpr std::size_t OddRowLimit = 10000;
// Rows one answer may hand to the engine; past this many the literal statement runs instead.
constexpr std::size_t CandidateLimit = 50000;

// The ISO text of a bound, or nothing where IsoText would report a failure: the literal probe
// then runs and reports it.
std::optional<std::string> QuietIsoText(const Time& time) {
    try {
        std::string text = boost::posix_time::to_iso_extended_string(time);
        if (text.size() >= 11) {
            text[10] = ' ';
        }
        return text;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The filter's condition without its " WHERE ", ready to be joined with AND.
std::string ConditionOf(const std::string& filter) {
    static const char Where[] = " WHERE ";
    return "(" + filter.substr(sizeof Where - 1) + ")";
}

bool SameName(const std::string& a, const char* b) {
    return a.size() == std::strlen(b) && std::equal(a.begin(), a.end(), b, [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool IsNumber(int type) {
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

// The store's version as a connection of the builder's own sees it; a change since the last look
// (or no look possible) means the store may have changed.
class StoreWatch {
  public:
    StoreWatch() = default;
    ~StoreWatch() { sqlite3_close(connection_); }
    StoreWatch(const StoreWatch&) = delete;
    StoreWatch& operator=(const StoreWatch&) = delete;

    bool Changed() {
        if (connection_ == nullptr && (connection_ = OpenStoreForReading()) == nullptr) {
            return true;
        }
        StoreStatement version(connection_, "PRAGMA data_version;");
        const std::optional<long long> now =
            version.Step() ? std::optional<long long>(sqlite3_column_int64(version.Handle(), 0))
                           : std::nullopt;
        const bool changed = !now || now != last_;
        last_ = now;
        return changed;
    }

  private:
    sqlite3* connection_ = nullptr;
    std::optional<long long> last_;
};

}  // namespace

RunIndex::~RunIndex() {
    {
        const std::lock_guard<std::mutex> hold(builderMutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (builder_.joinable()) {
        builder_.join();
    }
    sqlite3_close(connection_);
}

void RunIndex::StartBuilder() {
    const std::lock_guard<std::mutex> hold(builderMutex_);
    if (builder_.joinable()) {
        return;
    }
    wanted_ = true;
    builder_ = std::thread([this] { BuildWhenAsked(); });
}

// Besides reading when asked, the builder looks at the store's version every half second, or
// after as long as its last read took if that was longer, so that a store the recorder writes is
// read again soon after each write without the builder ever taking more than half a core. It
// looks on a connection of its own, so that the answers never find the index's lock taken by a
// look; whatever it misses, an answer still finds out by its own check.
void RunIndex::BuildWhenAsked() {
    StoreWatch watch;
    auto pause = std::chrono::milliseconds(500);
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(builderMutex_);
            wake_.wait_for(hold, pause, [this] { return wanted_ || stopping_; });
            if (stopping_) {
                return;
            }
            const bool asked = wanted_;
            wanted_ = false;
            hold.unlock();
            if (!watch.Changed() && !asked) {
                continue;
            }
        }
        const auto start = std::chrono::steady_clock::now();
        Rebuild();
        pause = std::max<std::chrono::milliseconds>(
            std::chrono::milliseconds(500), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::steady_clock::now() - start));
    }
}

void RunIndex::AskForRebuild() {
    {
        const std::lock_guard<std::mutex> hold(builderMutex_);
        wanted_ = true;
    }
    wake_.notify_one();
}

void RunIndex::Rebuild() {
    const std::lock_guard<std::mutex> hold(mutex_);
    read_ = false;
    usable_ = false;
    spans_ = RunSpans();
    odd_ = {};
    if (Open()) {
        ReadStore();
    }
}

// Opened anew for every read, so that the file read is the one at the store's path now; while it
// stays open, Windows lets nobody delete or replace it.
bool RunIndex::Open() {
    sqlite3_close(connection_);
    connection_ = OpenStoreForReading();
    return connection_ != nullptr;
}

int RunIndex::Execute(const char* sql) {
    return sqlite3_exec(connection_, sql, nullptr, nullptr, nullptr);
}

std::optional<long long> RunIndex::DataVersion() {
    StoreStatement version(connection_, "PRAGMA data_version;");
    if (!version.Step()) {
        return std::nullopt;
    }
    return sqlite3_column_int64(version.Handle(), 0);
}

// The name by which the rowid of Process is read: the first of the engine's three that is not
// also a column of its own.
void RunIndex::ReadStore() {
    std::vector<std::string> columns;
    {
        StoreStatement info(connection_, "PRAGMA table_info(Process);");
        while (info.Step()) {
            columns.push_back(info.ColumnText(1) ? info.ColumnText(1) : "");
        }
    }
    rowid_.clear();
    for (const char* name : {"_rowid_", "rowid", "oid"}) {
        if (std::none_of(columns.begin(), columns.end(),
                         [name](const std::string& column) { return SameName(column, name); })) {
            rowid_ = name;
            break;
        }
    }
    if (Execute("BEGIN;") != SQLITE_OK) {
        return;
    }
    // The probes and the load name ID; without it they fail, so the index must not answer either.
    const bool named = std::any_of(columns.begin(), columns.end(), [](const std::string& column) {
        return SameName(column, "ID");
    });
    const bool complete = !rowid_.empty() && named && ReadRows(rowid_);
    const std::optional<long long> version = DataVersion();
    Execute("COMMIT;");
    if (!version) {
        return;
    }
    read_ = true;
    stamp_ = *version;
    usable_ = complete && odd_.size() <= OddRowLimit;
    if (!usable_) {
        spans_ = RunSpans();
        odd_ = {};
    }
}

// Runs without an end are left out: the range filter never selects them, and the window load
// skips them without a word.
bool RunIndex::ReadRows(const std::string& rowid) {
    StoreStatement rows(connection_, "SELECT " + rowid + ",CreationTime,Destruction FROM Process;");
    bool based = false;
    while (rows.Step()) {
        sqlite3_stmt* row = rows.Handle();
        const int endType = sqlite3_column_type(row, 2);
        if (endType == SQLITE_NULL) {
            continue;
        }
        const std::int64_t id = sqlite3_column_int64(row, 0);
        const bool numbers = IsNumber(sqlite3_column_type(row, 1)) && IsNumber(endType);
        if (numbers && !based) {
            spans_ = RunSpans(std::floor(sqlite3_column_double(row, 1)));
            based = true;
        }
        if (!numbers ||
            !spans_.Add(id, sqlite3_column_double(row, 1), sqlite3_column_double(row, 2))) {
            odd_.push_back(id);
            if (odd_.size() > OddRowLimit) {
                return false;
            }
        }
    }
    spans_.Finish();
    return rows.Prepared() && rows.LastStepResult() == SQLITE_DONE;
}

bool RunIndex::WithCurrentIndex(const std::function<bool()>& answer) {
    std::unique_lock<std::mutex> hold(mutex_, std::try_to_lock);
    if (!hold.owns_lock()) {
        return false;
    }
    if (!read_) {
        AskForRebuild();
        return false;
    }
    if (Execute("BEGIN;") != SQLITE_OK) {
        return false;
    }
    bool answered = false;
    const std::optional<long long> version = DataVersion();
    if (version && *version != stamp_) {
        AskForRebuild();
    } else if (version && usable_) {
        answered = answer();
    }
    Execute("COMMIT;");
    return answered;
}

std::string RunIndex::RowIdList(const std::vector<std::int64_t>& candidates) const {
    std::string list = rowid_ + " IN (";
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        list += (i == 0 ? "" : ",") + std::to_string(candidates[i]);
    }
    return list + ")";
}

// The engine decides the rows the seconds cannot, on those rows only.
std::optional<bool> RunIndex::HoldsRun(double start, double end, const std::string& condition) {
    const std::int64_t from = spans_.SecondOf(start);
    const std::int64_t to = spans_.SecondOf(end);
    bool certain = false;
    std::vector<std::int64_t> candidates = odd_;
    spans_.ForEachNear(from, to, [&](const SpanRow& row) {
        const SpanMatch match = RunSpans::MatchOf(row, from, to);
        if (match == SpanMatch::Possible) {
            candidates.push_back(row.rowid);
        }
        certain = match == SpanMatch::Certain;
        return !certain && candidates.size() <= CandidateLimit;
    });
    if (certain) {
        return true;
    }
    if (candidates.empty()) {
        return false;
    }
    if (candidates.size() > CandidateLimit) {
        return std::nullopt;
    }
    StoreStatement probe(connection_, "SELECT 1 FROM Process WHERE " + RowIdList(candidates) +
                                          " AND " + condition + " LIMIT 1;");
    if (probe.Step()) {
        return true;
    }
    return probe.LastStepResult() == SQLITE_DONE ? std::optional<bool>(false) : std::nullopt;
}

std::vector<std::optional<bool>> RunIndex::PeriodsHoldingRuns(const std::vector<Period>& periods) {
    std::vector<std::optional<bool>> holds(periods.size());
    WithCurrentIndex([&] {
        // Every bound's julian day as the engine writes it, then that text read back by the
        // engine's own parser: the values its comparisons will use.
        std::vector<std::optional<std::string>> iso;
        for (const Period& period : periods) {
            iso.push_back(QuietIsoText(period.from));
            iso.push_back(QuietIsoText(period.to));
        }
        std::string daysSql = "SELECT ";
        for (std::size_t i = 0; i < iso.size(); ++i) {
            daysSql += (i == 0 ? "JULIANDAY('" : ",JULIANDAY('") + iso[i].value_or("") + "')";
        }
        StoreStatement days(connection_, daysSql + ";");
        if (iso.empty() || !days.Step()) {
            return false;
        }
        std::vector<std::optional<std::string>> texts;
        std::string valuesSql = "SELECT 0";
        for (std::size_t i = 0; i < iso.size(); ++i) {
            const char* text = days.ColumnText(static_cast<int>(i));
            texts.push_back(iso[i] && text ? std::optional<std::string>(text) : std::nullopt);
            valuesSql += "," + texts.back().value_or("0");
        }
        StoreStatement values(connection_, valuesSql + ";");
        if (!values.Step()) {
            return false;
        }
        for (std::size_t i = 0; i < periods.size(); ++i) {
            const std::optional<std::string>& start = texts[2 * i];
            const std::optional<std::string>& end = texts[2 * i + 1];
            if (start && end) {
                const std::string condition = ConditionOf(RangeFilterOf({*start, *end}));
                holds[i] = HoldsRun(
                    sqlite3_column_double(values.Handle(), static_cast<int>(2 * i + 1)),
                    sqlite3_column_double(values.Handle(), static_cast<int>(2 * i + 2)), condition);
            }
        }
        return true;
    });
    return holds;
}

bool RunIndex::ReadWindowRows(const std::string& filter,
                              const std::function<void(StoreStatement&)>& read) {
    JulianDays days;
    if (!ReadWindowFilterBounds(filter, days)) {
        return false;
    }
    return WithCurrentIndex([&] {
        StoreStatement values(connection_, "SELECT " + days.start + "," + days.end + ";");
        if (!values.Step()) {
            return false;
        }
        const std::int64_t from = spans_.SecondOf(sqlite3_column_double(values.Handle(), 0));
        const std::int64_t to = spans_.SecondOf(sqlite3_column_double(values.Handle(), 1));
        std::vector<std::int64_t> candidates = odd_;
        spans_.ForEachNear(from, to, [&](const SpanRow& row) {
            if (RunSpans::MatchOf(row, from, to) != SpanMatch::None) {
                candidates.push_back(row.rowid);
            }
            return candidates.size() <= CandidateLimit;
        });
        if (candidates.size() > CandidateLimit) {
            return false;
        }
        if (candidates.empty()) {
            return true;
        }
        std::sort(candidates.begin(), candidates.end());
        StoreStatement rows(connection_, StoreSql::WindowRuns + std::string(" WHERE ") +
                                             RowIdList(candidates) + " AND " + ConditionOf(filter) +
                                             StoreSql::WindowRunsEnd);
        if (!rows.Prepared()) {
            return false;
        }
        read(rows);
        // The rows read so far are kept, as the literal read keeps them; its failure is the load's.
        if (rows.LastStepResult() != SQLITE_DONE) {
            WriteSqlError(sqlite3_errmsg(connection_), __LINE__, "VXQuery");
        }
        return true;
    });
}
