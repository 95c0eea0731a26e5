// The recorder's tables as the viewer expects them; the user list is created with the viewer's
// own statement, so the store looks as if the viewer had already run once.
#include "StoreWriter.h"

#include "VXQuery/store/StoreSql.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

// Divides millisecond times into the fractional julian days stored in the REAL columns.
constexpr double MillisecondsPerDay = 86400000.0;

}  // namespace

StoreWriter::StoreWriter(const std::string& path) {
    // sqlite3_open creates the file when it is missing.
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
    // Nothing is worth a journal while the file is being made: an interrupted run is discarded.
    Execute("PRAGMA journal_mode=OFF;");
    Execute("PRAGMA synchronous=OFF;");
    // One transaction holds every insert until Finish commits; without it, each insert would
    // commit by itself.
    Execute("BEGIN;");
    Execute("CREATE TABLE Paths(ID INTEGER PRIMARY KEY, Directory TEXT);");
    Execute(
        "CREATE TABLE Process(ID INTEGER PRIMARY KEY, CreationTime REAL, Destruction REAL, "
        "CRC INTEGER, PathID INTEGER, UserID INTEGER);");
    // The user table uses the viewer's own creation statement, so its shape matches what the
    // viewer expects.
    Execute(StoreSql::CreateUserTable);
    // IDs are bound explicitly, so the caller chooses the keys that Process rows refer to.
    insertPath_ = Prepare("INSERT INTO Paths(ID, Directory) VALUES(?, ?);");
    insertUser_ = Prepare("INSERT INTO VXLogUser(ID, UserName) VALUES(?, ?);");
    insertRun_ = Prepare(
        "INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID) "
        "VALUES(?, ?, ?, ?, ?, ?);");
}

StoreWriter::~StoreWriter() {
    // Statements are finalized before the close, because the close does not complete while
    // prepared statements remain.
    sqlite3_finalize(insertPath_);
    sqlite3_finalize(insertUser_);
    sqlite3_finalize(insertRun_);
    sqlite3_close(db_);
}

void StoreWriter::AddPath(int id, const std::string& directory) {
    sqlite3_bind_int(insertPath_, 1, id);
    // SQLITE_TRANSIENT makes the engine copy the text, so the string may go away once the call
    // returns.
    sqlite3_bind_text(insertPath_, 2, directory.c_str(), -1, SQLITE_TRANSIENT);
    Run(insertPath_);
}

void StoreWriter::AddUser(int id, const std::string& name) {
    sqlite3_bind_int(insertUser_, 1, id);
    sqlite3_bind_text(insertUser_, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    Run(insertUser_);
}

void StoreWriter::AddRun(std::int64_t id, std::int64_t creation, std::int64_t destruction,
                         std::uint32_t crc, int pathId, int userId) {
    sqlite3_bind_int64(insertRun_, 1, id);
    // Example: 43,200,000 ms is 0.5 day.
    sqlite3_bind_double(insertRun_, 2, static_cast<double>(creation) / MillisecondsPerDay);
    sqlite3_bind_double(insertRun_, 3, static_cast<double>(destruction) / MillisecondsPerDay);
    // Bound as 64-bit, so a checksum above INT32_MAX stays positive.
    sqlite3_bind_int64(insertRun_, 4, crc);
    sqlite3_bind_int(insertRun_, 5, pathId);
    sqlite3_bind_int(insertRun_, 6, userId);
    Run(insertRun_);
}

// Runs still going at the latest creation lose their Destruction and stay open, as the recorder
// would have left them. Only this call commits the inserts.
void StoreWriter::Finish() {
    Execute(
        "UPDATE Process SET Destruction=NULL "
        "WHERE Destruction>(SELECT MAX(CreationTime) FROM Process);");
    Execute("COMMIT;");
}

void StoreWriter::Execute(const char* sql) {
    // No callback is given, so any rows a statement returns are ignored.
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
}

sqlite3_stmt* StoreWriter::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
    return statement;
}

void StoreWriter::Run(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    // The reset comes before the check, so the statement can be reused even after a throw.
    sqlite3_reset(statement);
    if (result != SQLITE_DONE) {
        throw std::runtime_error(sqlite3_errmsg(db_));
    }
}
