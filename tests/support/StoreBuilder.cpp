/*
 * Fills a store through the SQLite C interface for tests. The constructor opens the file and
 * creates Process and Paths, and each Add method inserts one row through a Bound statement, which
 * binds parameters in call order and steps once. Engine failures surface as std::runtime_error
 * carrying the engine's message.
 */
#include "StoreBuilder.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

// Binds each argument in turn (text, or NULL for a null pointer) and steps once.
class Bound {
  public:
    Bound(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
    }
    ~Bound() { sqlite3_finalize(statement_); }
    Bound& Text(const char* text) {
        // Parameter indices start at 1, so the counter is raised before each bind, and the chained
        // calls must follow the order of the question marks.
        ++index_;
        if (text) {
            // SQLITE_TRANSIENT makes the engine copy the text, so the caller's buffer may go away
            // before Run.
            sqlite3_bind_text(statement_, index_, text, -1, SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(statement_, index_);
        }
        return *this;
    }
    Bound& Integer(long long value) {
        sqlite3_bind_int64(statement_, ++index_, value);
        return *this;
    }
    void Run() {
        const int result = sqlite3_step(statement_);
        // A statement that returns rows is also accepted; it is stepped only to its first row.
        if (result != SQLITE_DONE && result != SQLITE_ROW) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    int index_ = 0;
};

}  // namespace

StoreBuilder::StoreBuilder(const std::string& path) {
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
    // Like a recorder, it waits for the viewer's reads (the run index's, a scan's) to end before
    // it writes.
    sqlite3_busy_timeout(db_, 10000);
    Execute(
        "CREATE TABLE IF NOT EXISTS Process(ID INTEGER, CreationTime REAL, Destruction REAL,"
        " CRC INTEGER, PathID INTEGER, UserID INTEGER);");
    Execute("CREATE TABLE IF NOT EXISTS Paths(ID INTEGER PRIMARY KEY, Directory TEXT);");
}

StoreBuilder::~StoreBuilder() {
    sqlite3_close(db_);
}

void StoreBuilder::AddRun(const RunRow& run) {
    // JULIANDAY of NULL gives NULL, so a run without a destruction time keeps a NULL Destruction.
    Bound(db_,
          "INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID)"
          " VALUES(?, JULIANDAY(?), JULIANDAY(?), ?, ?, ?);")
        .Integer(run.id)
        .Text(run.creation)
        .Text(run.destruction)
        .Integer(run.crc)
        .Integer(run.pathId)
        .Integer(run.userId)
        .Run();
}

int StoreBuilder::AddPath(const std::string& directory) {
    Bound(db_, "INSERT INTO Paths(Directory) VALUES(?);").Text(directory.c_str()).Run();
    // Paths.ID is an INTEGER PRIMARY KEY, so the rowid of this insert is the new ID.
    return static_cast<int>(sqlite3_last_insert_rowid(db_));
}

int StoreBuilder::AddUser(const std::string& userName) {
    Execute(
        "CREATE TABLE IF NOT EXISTS VXLogUser(ID INTEGER PRIMARY KEY,UserName varchar(50) "
        "UNIQUE);");
    // UserName is UNIQUE, so adding the same name twice fails the step and throws.
    Bound(db_, "INSERT INTO VXLogUser(UserName) VALUES(?);").Text(userName.c_str()).Run();
    return static_cast<int>(sqlite3_last_insert_rowid(db_));
}

void StoreBuilder::UseWriteAheadLog() {
    Execute("PRAGMA journal_mode=WAL;");
    // With no checkpoint on close and no automatic checkpoints, committed pages stay in the log
    // file.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    sqlite3_wal_autocheckpoint(db_, 0);
}

void StoreBuilder::Execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "unknown error";
        // The message is copied into text before sqlite3_free releases it.
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}

std::string StoreBuilder::QueryText(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
    std::string text;
    if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
        // The text is copied into a string before finalize, which frees the column's text.
        text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return text;
}
