// Opening the store and running statements on it, one connection per operation.
#include "StoreConnection.h"

#include "Identity.h"
#include "TraceLog.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;

// The recorder writes the store while the viewer reads it. A statement that meets its write lock
// outside any command's budget waits this long for it before the engine gives up with "database
// is locked"; the recorder's writes are short, and waiting writes nothing.
constexpr auto OwnWait = std::chrono::milliseconds(5000);

thread_local std::optional<Clock::time_point> budgetEnd;
thread_local Clock::time_point waitStart;

// Called by the engine each time a lock it needs is held by another connection; attempt counts
// from 0 for one lock. Polls often at first, since the recorder's writes take milliseconds.
int WaitForWriter(void*, int attempt) {
    const Clock::time_point now = Clock::now();
    if (attempt == 0) {
        waitStart = now;
    }
    const Clock::time_point end = budgetEnd.value_or(waitStart + OwnWait);
    if (now >= end) {
        return 0;
    }
    const auto pause =
        std::min<Clock::duration>(end - now, std::chrono::milliseconds(attempt < 10 ? 1 : 5));
    sqlite3_sleep(static_cast<int>(
        std::max<long long>(1, std::chrono::ceil<std::chrono::milliseconds>(pause).count())));
    return 1;
}

// A store in write-ahead-log mode keeps the recorder's latest runs in vx.db-wal. The last
// connection to close, or a commit of the user list, would copy that log into vx.db by default:
// the viewer would write the recorder's pages, which is the recorder's to do.
//
// The store is a file another program wrote, so the engine's own guards for such files are on:
// its views, triggers and indexes may call no function or table meant for direct use only, and
// nothing may deliberately corrupt the file. Nor does any trigger the store carries run on the
// viewer's writes, which change the user list and nothing else.
void Configure(sqlite3* connection) {
    sqlite3_busy_handler(connection, WaitForWriter, nullptr);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    sqlite3_wal_autocheckpoint(connection, 0);
    sqlite3_db_config(connection, SQLITE_DBCONFIG_DEFENSIVE, 1, static_cast<int*>(nullptr));
    sqlite3_db_config(connection, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, static_cast<int*>(nullptr));
    sqlite3_db_config(connection, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, static_cast<int*>(nullptr));
}

// A connection is opened, used and closed by one thread, for one operation (StoreConnection), so
// it needs no lock of its own around every call: the engine's serialized mode would take one for
// each step and each column read, which a scan of the whole store pays for every row.
constexpr int OneThread = SQLITE_OPEN_NOMUTEX;

// Opens the file that is there now, never creating it, on a connection that refuses every write;
// the engine's result. A file that cannot be opened leaves its failed connection, which tells
// why; one whose writes cannot be refused leaves none.
int OpenExisting(const Store& store, sqlite3*& connection) {
    int result = sqlite3_open_v2(store.path.c_str(), &connection, SQLITE_OPEN_READWRITE | OneThread,
                                 nullptr);
    if (result == SQLITE_OK) {
        result = sqlite3_exec(connection, "PRAGMA query_only=1;", nullptr, nullptr, nullptr);
        if (result != SQLITE_OK) {
            sqlite3_close(connection);
            connection = nullptr;
        }
    }
    return result;
}

}  // namespace

StoreWaitBudget::StoreWaitBudget(std::chrono::milliseconds length) : outer_(budgetEnd) {
    const Clock::time_point end = Clock::now() + length;
    budgetEnd = outer_ ? std::min(*outer_, end) : end;
}

StoreWaitBudget::~StoreWaitBudget() {
    budgetEnd = outer_;
}

const std::string& StorePath() {
    // The first call happens on the interface thread at start-up, before any worker exists;
    // call_once keeps it safe all the same. The text is never destroyed, since a worker may
    // still open the store while the process exits.
    static std::once_flag filled;
    static const std::string* path = nullptr;
    std::call_once(filled,
                   [] { path = new std::string((ProgramDirectoryPath() / "vx.db").u8string()); });
    return *path;
}

// A connection that failed to open is kept all the same: its first statement then fails with the
// engine's reason, which the caller reports like any other failure.
sqlite3* OpenStore(const Store& store) {
    sqlite3* connection = nullptr;
    if (store.readOnly) {
        OpenExisting(store, connection);
    } else {
        sqlite3_open_v2(store.path.c_str(), &connection,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | OneThread, nullptr);
    }
    if (connection != nullptr) {
        Configure(connection);
    }
    return connection;
}

sqlite3* OpenStoreForReading(const Store& store) {
    sqlite3* connection = nullptr;
    if (OpenExisting(store, connection) != SQLITE_OK) {
        sqlite3_close(connection);
        return nullptr;
    }
    Configure(connection);
    return connection;
}

StoreConnection::StoreConnection(const Store& store) : handle_(OpenStore(store)) {}

StoreConnection::StoreConnection(sqlite3* opened) : handle_(opened) {}

StoreConnection::~StoreConnection() {
    sqlite3_close(handle_);
}

int StoreConnection::Execute(const std::string& sql) {
    return sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, nullptr);
}

const char* StoreConnection::ErrorText() const {
    return sqlite3_errmsg(handle_);
}

ReadTransaction::ReadTransaction(sqlite3* connection)
    : connection_(connection),
      begun_(connection != nullptr &&
             sqlite3_exec(connection, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK) {}

// A COMMIT refused while a statement still reads (which an owner ending first rules out) would
// leave the transaction open; the rollback then ends it, which for a read is the same.
ReadTransaction::~ReadTransaction() {
    if (begun_ && sqlite3_exec(connection_, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(connection_, "ROLLBACK;", nullptr, nullptr, nullptr);
    }
}

StoreStatement::StoreStatement(StoreConnection& connection, const std::string& sql, int line,
                               const char* module)
    : StoreStatement(connection.Handle(), sql, line, module, Reporting::Everything) {}

StoreStatement::StoreStatement(sqlite3* connection, const std::string& sql, int line,
                               const char* module, Reporting reporting)
    : line_(line), module_(module), reportsSteps_(reporting == Reporting::Everything) {
    if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK) {
        if (reportsSteps_) {
            WriteSqlError(sqlite3_errmsg(connection), line, module);
        }
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

StoreStatement::StoreStatement(sqlite3* connection, const std::string& sql) {
    if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

StoreStatement::~StoreStatement() {
    sqlite3_finalize(statement_);
}

// A statement that failed to prepare was reported then; stepping it is no new failure.
bool StoreStatement::Step() {
    if (statement_ == nullptr) {
        lastStep_ = SQLITE_MISUSE;
        return false;
    }
    lastStep_ = sqlite3_step(statement_);
    if (StepFailed() && reportsSteps_) {
        ReportStepFailure();
    }
    return lastStep_ == SQLITE_ROW;
}

bool StoreStatement::StepFailed() const {
    return lastStep_ != SQLITE_ROW && lastStep_ != SQLITE_DONE;
}

void StoreStatement::ReportStepFailure() const {
    if (statement_ != nullptr && !module_.empty()) {
        WriteSqlError(sqlite3_errmsg(sqlite3_db_handle(statement_)), line_, module_);
    }
}

int StoreStatement::ColumnInt(int column) const {
    const std::optional<std::int64_t> value = ColumnInteger(column);
    const bool fits = value && *value >= std::numeric_limits<int>::min() &&
                      *value <= std::numeric_limits<int>::max();
    return fits ? static_cast<int>(*value) : 0;
}

std::optional<std::int64_t> StoreStatement::ColumnInteger(int column) const {
    if (statement_ == nullptr) {
        return std::nullopt;
    }
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return sqlite3_column_int64(statement_, column);
        case SQLITE_FLOAT: {
            // -2^63 is exact as a double; 2^63 is the first value past the range.
            const double value = sqlite3_column_double(statement_, column);
            const double limit = 9223372036854775808.0;
            if (value >= -limit && value < limit && std::trunc(value) == value) {
                return static_cast<std::int64_t>(value);
            }
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

bool StoreStatement::ColumnIsNull(int column) const {
    return statement_ == nullptr || sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

const char* StoreStatement::ColumnText(int column) const {
    if (statement_ == nullptr) {
        return nullptr;
    }
    if (ColumnHoldsNul(column)) {
        if (!module_.empty()) {
            WriteTrace("Text with a NUL character read as NULL", line_, module_);
        }
        return nullptr;
    }
    return reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
}

bool StoreStatement::ColumnHoldsNul(int column) const {
    if (statement_ == nullptr) {
        return false;
    }
    const auto* text = sqlite3_column_text(statement_, column);
    const auto length = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
    return text != nullptr && std::memchr(text, '\0', length) != nullptr;
}

int StoreStatement::BindText(int index, const std::string& text) {
    if (statement_ == nullptr) {
        return SQLITE_MISUSE;
    }
    return sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT);
}
