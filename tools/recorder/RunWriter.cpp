/*
 * Acts as a load source against an existing SQLite store, making writes shaped like the
 * recorder's. The constructor opens the store, reads the next free ID, the latest creation time
 * and the executables of recent runs, then prepares three statements. Each WriteNext call makes a
 * seeded random draw that adds a Paths row, inserts an open Process row, or sets Destruction on a
 * run begun here. Each statement commits on its own, and Step times it. executables_, openRuns_
 * and newExecutable_ carry state between calls: a newly added executable's first run is always the
 * next write. After construction, failures come back as outcomes rather than exceptions.
 */
#include "RunWriter.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

namespace {

// Julian days count whole days, so seconds are divided by this to advance startDay_.
constexpr double SecondsPerDay = 86400.0;

// One write in forty adds a new executable; of the others, about half begin a run and half end
// one.
constexpr unsigned Draws = 40;
// A draw of 0 adds an executable (1 in 40), draws 1 to 19 begin a run, and draws 20 to 39 end one.
constexpr unsigned NewExecutableDraws = 1;
constexpr unsigned BeginDraws = Draws / 2;

// The store's last run ID and latest creation (now, in an empty store).
const char LastRunSql[] =
    "SELECT IFNULL(MAX(ID), 0), IFNULL(MAX(CreationTime), JULIANDAY('now')) FROM Process;";
// The executables and users of the store's latest runs: the ones the machine runs these days.
const char RecentExecutablesSql[] =
    "SELECT DISTINCT PathID, CRC, UserID FROM Process "
    "WHERE rowid > (SELECT MAX(rowid) FROM Process) - 1000;";

}  // namespace

void RunWriter::Close::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void RunWriter::Finalize::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

RunWriter::RunWriter(const std::string& path, int busyTimeoutMilliseconds) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE, a missing file makes the open fail instead of creating an empty
    // store.
    const int opened = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // db_ takes the handle before the check, so sqlite3_errmsg can read it and it is closed when
    // the throw unwinds.
    db_.reset(db);
    if (opened != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db));
    }
    // A timeout of 0 turns the busy handler off, so a locked store fails the write at once.
    sqlite3_busy_timeout(db, busyTimeoutMilliseconds);
    ReadStore();
    insertPath_ = Prepare("INSERT INTO Paths(Directory) VALUES(?);");
    insertRun_ = Prepare(
        "INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID) "
        "VALUES(?, ?, NULL, ?, ?, ?);");
    endRun_ = Prepare("UPDATE Process SET Destruction=? WHERE rowid=?;");
}

WriteOutcome RunWriter::WriteNext(double secondsSinceStart) {
    // Example: 8640 seconds after the start gives startDay_ + 0.1.
    const double julianDay = startDay_ + secondsSinceStart / SecondsPerDay;
    const unsigned draw = random_() % Draws;
    // An empty list forces an add, so a store with no runs starts with a new executable.
    if (executables_.empty() || draw < NewExecutableDraws) {
        return AddExecutable();
    }
    // newExecutable_ forces a begin, so an added executable runs before anything else happens.
    if (openRuns_.empty() || newExecutable_ || draw < BeginDraws) {
        return BeginRun(julianDay);
    }
    return EndRun(julianDay);
}

void RunWriter::ReadStore() {
    const Statement lastRun = Prepare(LastRunSql);
    // The aggregate query always yields exactly one row, so anything but SQLITE_ROW here is an
    // error.
    if (sqlite3_step(lastRun.get()) != SQLITE_ROW) {
        throw std::runtime_error(sqlite3_errmsg(db_.get()));
    }
    // For an empty store, MAX gives 0, so IDs start at 1.
    nextId_ = sqlite3_column_int64(lastRun.get(), 0) + 1;
    // For an empty store, this is the julian day at construction.
    startDay_ = sqlite3_column_double(lastRun.get(), 1);

    const Statement recent = Prepare(RecentExecutablesSql);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(recent.get())) == SQLITE_ROW) {
        executables_.push_back({sqlite3_column_int64(recent.get(), 0),
                                sqlite3_column_int64(recent.get(), 1),
                                sqlite3_column_int64(recent.get(), 2)});
    }
    // SQLITE_DONE is the normal end of the rows; any other code is an error.
    if (step != SQLITE_DONE) {
        throw std::runtime_error(sqlite3_errmsg(db_.get()));
    }
}

RunWriter::Statement RunWriter::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_.get()));
    }
    return Statement(statement);
}

WriteOutcome RunWriter::Step(sqlite3_stmt* statement) {
    const auto begun = std::chrono::steady_clock::now();
    const int result = sqlite3_step(statement);
    WriteOutcome outcome;
    outcome.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
    // Any result but SQLITE_DONE counts as a failure; the text is read before the reset.
    if (result != SQLITE_DONE) {
        outcome.failed = true;
        outcome.error = sqlite3_errmsg(db_.get());
    }
    // The reset lets the next call bind and step the statement again.
    sqlite3_reset(statement);
    return outcome;
}

WriteOutcome RunWriter::AddExecutable() {
    const std::string directory =
        "C:\\Program Files\\Recorded\\tool" + std::to_string(executablesAdded_ + 1) + ".exe";
    sqlite3_bind_text(insertPath_.get(), 1, directory.c_str(), -1, SQLITE_TRANSIENT);
    const WriteOutcome outcome = Step(insertPath_.get());
    if (!outcome.failed) {
        ++executablesAdded_;
        // Right after a successful step on this connection, this is the new Paths row's ID.
        const std::int64_t pathId = sqlite3_last_insert_rowid(db_.get());
        // Any CRC but 0, which means none; the same path always gets the same one.
        const auto crc = static_cast<std::int64_t>(
            static_cast<std::uint64_t>(pathId) * 2654435761u % 0xFFFFFFFFu + 1);
        // A new executable takes the user of the first known executable, or user 1 if there is
        // none.
        const std::int64_t userId = executables_.empty() ? 1 : executables_.front().userId;
        executables_.push_back({pathId, crc, userId});
        newExecutable_ = true;
    }
    return outcome;
}

WriteOutcome RunWriter::BeginRun(double julianDay) {
    const Executable& executable =
        newExecutable_ ? executables_.back() : executables_[random_() % executables_.size()];
    sqlite3_stmt* insert = insertRun_.get();
    sqlite3_bind_int64(insert, 1, nextId_);
    sqlite3_bind_double(insert, 2, julianDay);
    sqlite3_bind_int64(insert, 3, executable.crc);
    sqlite3_bind_int64(insert, 4, executable.pathId);
    sqlite3_bind_int64(insert, 5, executable.userId);
    const WriteOutcome outcome = Step(insert);
    if (!outcome.failed) {
        // nextId_ advances only on success, so a failed insert retries the same ID.
        ++nextId_;
        // The rowid is kept because endRun_ selects its row by rowid.
        openRuns_.push_back(sqlite3_last_insert_rowid(db_.get()));
        newExecutable_ = false;
    }
    return outcome;
}

// Runs end in any order, not in the order they began.
WriteOutcome RunWriter::EndRun(double julianDay) {
    const std::size_t which = random_() % openRuns_.size();
    sqlite3_bind_double(endRun_.get(), 1, julianDay);
    sqlite3_bind_int64(endRun_.get(), 2, openRuns_[which]);
    const WriteOutcome outcome = Step(endRun_.get());
    if (!outcome.failed) {
        // A run whose update failed stays open and can be drawn again.
        openRuns_.erase(openRuns_.begin() + static_cast<std::ptrdiff_t>(which));
    }
    return outcome;
}
