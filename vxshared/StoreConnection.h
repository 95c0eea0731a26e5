// The way to a store: every operation opens its own connection to the store its caller names,
// runs its statements and closes it again; nothing stays open between operations, and no
// connection is used by two threads.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// How long the statements of one command may wait, in all, for a writer's lock. Set for the
// command's length on its thread; every statement the thread runs meanwhile waits at most until
// the budget's end, so a store held by a writer costs one command this long at most, however
// many statements it runs. A statement outside any budget waits up to five seconds of its own.
// A budget inside another ends no later than the outer one.
class StoreWaitBudget {
  public:
    explicit StoreWaitBudget(std::chrono::milliseconds length);
    ~StoreWaitBudget();
    StoreWaitBudget(const StoreWaitBudget&) = delete;
    StoreWaitBudget& operator=(const StoreWaitBudget&) = delete;

  private:
    std::optional<std::chrono::steady_clock::time_point> outer_;
};

// How long one command of either program (a viewer's command or load, a vxreport command) may
// wait in all for a store a writer holds before its statements fail as the store's failures do.
inline constexpr std::chrono::milliseconds CommandStoreWait{5000};

// Which store an operation works on: the full path of its file, as the engine opens it (UTF-8,
// which holds a name in any language). The viewer's is StorePath(); another program, or a test,
// names its own. A store read only is never
// created or written: a report over it leaves the file as the recorder wrote it.
struct Store {
    std::string path;
    bool readOnly = false;
};

// The viewer's store file, vx.db beside the executable (UTF-8), fixed by the first call for the
// life of the process.
const std::string& StorePath();

// A new connection to store; the engine creates the file when it is missing, unless the store is
// read only, when it opens only the file that is there and refuses every write. The open's
// result is not examined: a failure shows at the first statement, with the engine's reason. A
// statement that meets the store locked by a writer waits for it within the thread's
// StoreWaitBudget. The connection never checkpoints a write-ahead log, so the recorder's log stays
// its own.
sqlite3* OpenStore(const Store& store);

// A connection for reading only, to the file that is there now: it never creates the file and
// refuses any write, and otherwise waits and leaves the log as OpenStore's connections do. Null,
// with nothing reported, when the store cannot be opened.
sqlite3* OpenStoreForReading(const Store& store);

// One connection for one operation, closed when the operation ends.
class StoreConnection {
  public:
    explicit StoreConnection(const Store& store);
    // Owns a connection opened otherwise, such as by OpenStoreForReading; it may be null.
    explicit StoreConnection(sqlite3* opened);
    ~StoreConnection();
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    sqlite3* Handle() const { return handle_; }

    // Runs one statement with sqlite3_exec; the engine's result code (0 on success).
    int Execute(const std::string& sql);

    // The engine's text for the connection's last failure.
    const char* ErrorText() const;

  private:
    sqlite3* handle_;
};

// A read transaction on a connection, from BEGIN when made to COMMIT when it goes, on every path
// out, exceptions included: while it lasts, a recorder's commit waits, so nothing may leave one
// open. Begun() is false when BEGIN failed, and then nothing is ended.
class ReadTransaction {
  public:
    explicit ReadTransaction(sqlite3* connection);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

    bool Begun() const { return begun_; }

  private:
    sqlite3* connection_;
    bool begun_;
};

// One prepared statement on a connection, finalized when it goes out of scope, which must be
// before its connection does. A failed prepare is reported with the engine's text, the caller's
// line and module, and leaves a statement that yields no row. The column reads hold the rules for
// values the recorder's store may hold but the program cannot take as they are.
class StoreStatement {
  public:
    StoreStatement(StoreConnection& connection, const std::string& sql, int line,
                   const char* module);
    // Prepared on a connection the caller holds, without a report of anything: a fast path that
    // cannot prepare or step its statement leaves the reporting to the statement it stands in for.
    StoreStatement(sqlite3* connection, const std::string& sql);
    // What a statement prepared with a line and a module reports: everything, or, for a fast path
    // that reads rows the program takes as the statement it stands in for would, only what the
    // column reads find (a failed prepare or step is left to that statement, which reports it).
    enum class Reporting { Everything, ColumnsOnly };
    StoreStatement(sqlite3* connection, const std::string& sql, int line, const char* module,
                   Reporting reporting);
    ~StoreStatement();
    StoreStatement(const StoreStatement&) = delete;
    StoreStatement& operator=(const StoreStatement&) = delete;

    bool Prepared() const { return statement_ != nullptr; }
    // The engine's statement, for reads beyond the columns below; null when not prepared.
    sqlite3_stmt* Handle() const { return statement_; }

    // Steps once; true while a row is current (SQLITE_ROW). Any other result ends the rows. One
    // that is not the end of the rows (a damaged page, a lock held past the wait, a refused
    // write) is reported like a failed prepare, so that a scan cut short never passes for a
    // whole one; the caller keeps the rows it has read.
    bool Step();
    // The engine's result of the last Step.
    int LastStepResult() const { return lastStep_; }
    // Whether the rows ended by a failure rather than at their end.
    bool StepFailed() const;
    // Reports the failure that ended the rows as a statement reporting everything does, for a
    // fast path that can no longer hand over to the statement it stands in for.
    void ReportStepFailure() const;

    // The column as a 32-bit integer, or 0 when it holds anything else: NULL, text, a blob, a
    // fraction, or an integer beyond 32 bits, which a plain 32-bit read would cut to its low half
    // and so turn into another, valid-looking number.
    int ColumnInt(int column) const;
    // The column's whole number (an integer, or a real without fraction, within 64 bits);
    // nothing for any other value, NULL included.
    std::optional<std::int64_t> ColumnInteger(int column) const;
    bool ColumnIsNull(int column) const;
    // The column as zero-terminated text, or null for an SQL NULL. A text or blob holding a NUL
    // before its end would read as a shorter text, such as another file's path; it is reported
    // and read as NULL.
    const char* ColumnText(int column) const;
    // Whether the column is a text or blob holding a NUL before its end, which ColumnText reads
    // as NULL; nothing is reported.
    bool ColumnHoldsNul(int column) const;

    // Binds a copy of text to parameter 1-based index; the engine's result code.
    int BindText(int index, const std::string& text);

  private:
    sqlite3_stmt* statement_ = nullptr;
    int lastStep_ = 0;
    int line_ = 0;
    std::string module_;  // empty: nothing is reported
    bool reportsSteps_ = false;
};
