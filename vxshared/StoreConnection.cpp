// Opening the store and running statements on it, one connection per operation.
#include "StoreConnection.h"

#include "Identity.h"
#include "TraceLog.h"

#include <sqlite3.h>

#include <mutex>

namespace {

// The recorder writes the store while the viewer reads it. A statement that meets its write lock
// waits this long for it before the engine gives up with "database is locked"; the recorder's
// writes are short, and waiting writes nothing.
constexpr int BusyTimeoutMilliseconds = 5000;

}  // namespace

const std::string& StorePath() {
    // The first call happens on the interface thread at start-up, before any worker exists;
    // call_once keeps it safe all the same. The text is never destroyed, since a worker may
    // still open the store while the process exits.
    static std::once_flag filled;
    static const std::string* path = nullptr;
    std::call_once(filled, [] { path = new std::string(ProgramDirectory() + "vx.db"); });
    return *path;
}

sqlite3* OpenStore() {
    sqlite3* connection = nullptr;
    sqlite3_open(StorePath().c_str(), &connection);
    if (connection != nullptr) {
        sqlite3_busy_timeout(connection, BusyTimeoutMilliseconds);
    }
    return connection;
}

StoreConnection::StoreConnection() : handle_(OpenStore()) {}

StoreConnection::~StoreConnection() {
    sqlite3_close(handle_);
}

int StoreConnection::Execute(const std::string& sql) {
    return sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, nullptr);
}

const char* StoreConnection::ErrorText() const {
    return sqlite3_errmsg(handle_);
}

StoreStatement::StoreStatement(StoreConnection& connection, const std::string& sql, int line,
                               const char* module) {
    if (sqlite3_prepare_v2(connection.Handle(), sql.c_str(), -1, &statement_, nullptr) !=
        SQLITE_OK) {
        WriteSqlError(connection.ErrorText(), line, module);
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

bool StoreStatement::Step() {
    lastStep_ = statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE;
    return lastStep_ == SQLITE_ROW;
}

int StoreStatement::ColumnInt(int column) const {
    return statement_ ? sqlite3_column_int(statement_, column) : 0;
}

const char* StoreStatement::ColumnText(int column) const {
    return statement_ ? reinterpret_cast<const char*>(sqlite3_column_text(statement_, column))
                      : nullptr;
}

int StoreStatement::BindText(int index, const std::string& text) {
    if (statement_ == nullptr) {
        return SQLITE_MISUSE;
    }
    return sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                             SQLITE_TRANSIENT);
}
