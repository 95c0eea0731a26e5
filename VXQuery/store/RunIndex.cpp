// Reading the store into memory, checking that it is still current, and answering from it, or
// from one scan of the store when it is not.
#include "RunIndex.h"

#include "PeriodScan.h"
#include "StoreSql.h"
#include "WindowFilter.h"
#include "vxshared/StoreConnection.h"
#include "vxshared/TraceLog.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

namespace {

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
    inUse_ = true;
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
    inUse_ = true;
    const std::lock_guard<std::mutex> hold(mutex_);
    read_ = false;
    usable_ = false;
    snapshot_ = RunSnapshot();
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

void RunIndex::ReadStore() {
    if (Execute("BEGIN;") != SQLITE_OK) {
        return;
    }
    const bool complete = snapshot_.Read(connection_, "");
    const std::optional<long long> version = DataVersion();
    Execute("COMMIT;");
    if (!version) {
        return;
    }
    read_ = true;
    stamp_ = *version;
    usable_ = complete;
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

std::vector<std::optional<bool>> RunIndex::PeriodsHoldingRuns(const std::vector<Period>& periods) {
    std::vector<std::optional<bool>> holds(periods.size());
    WithCurrentIndex([&] {
        const std::vector<std::optional<PeriodBounds>> bounds =
            ReadPeriodBounds(connection_, periods);
        for (std::size_t i = 0; i < periods.size(); ++i) {
            if (bounds[i]) {
                holds[i] = snapshot_.HoldsRun(connection_, bounds[i]->start, bounds[i]->end,
                                              ConditionOf(RangeFilterOf(bounds[i]->days)));
            }
        }
        return true;
    });
    if (inUse_) {
        ScanForUnknown(periods, holds);
    }
    return holds;
}

// The periods memory left open, decided together by one scan of the store.
void RunIndex::ScanForUnknown(const std::vector<Period>& periods,
                              std::vector<std::optional<bool>>& holds) {
    std::vector<Period> unknown;
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        if (!holds[i]) {
            unknown.push_back(periods[i]);
            at.push_back(i);
        }
    }
    if (unknown.empty()) {
        return;
    }
    const std::vector<std::optional<bool>> scanned = ScanPeriodsForRuns(unknown);
    for (std::size_t k = 0; k < at.size(); ++k) {
        holds[at[k]] = scanned[k];
    }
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
        const std::optional<std::vector<std::int64_t>> candidates = snapshot_.WindowCandidates(
            sqlite3_column_double(values.Handle(), 0), sqlite3_column_double(values.Handle(), 1));
        if (!candidates) {
            return false;
        }
        if (candidates->empty()) {
            return true;
        }
        StoreStatement rows(connection_, StoreSql::WindowRuns + std::string(" WHERE ") +
                                             snapshot_.RowIdList(*candidates) + " AND " +
                                             ConditionOf(filter) + StoreSql::WindowRunsEnd);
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
