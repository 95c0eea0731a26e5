// Writes runs into an existing store the way the recorder does: one connection kept open, and
// each write one statement in a transaction of its own. A run is written when it begins, with no
// end, and again when it ends; a new executable gets its Paths row before its first run.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// What one write did: the engine's text when it failed, and how long the statement took.
struct WriteOutcome {
    bool failed = false;
    std::string error;
    double milliseconds = 0;
};

class RunWriter {
  public:
    // Opens the store at path (never creating it) with the busy timeout given, reads where its
    // runs end and which executables and users its latest runs have, and prepares the writes.
    // Throws std::runtime_error with the engine's text when any of it fails. It never touches the
    // store's journal mode.
    RunWriter(const std::string& path, int busyTimeoutMilliseconds);

    // The next write, secondsSinceStart after the first: a new executable, a run that begins or
    // the end of a run this recorder began.
    WriteOutcome WriteNext(double secondsSinceStart);

  private:
    struct Close {
        void operator()(sqlite3* db) const;
    };
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

    struct Executable {
        std::int64_t pathId;
        std::int64_t crc;
        std::int64_t userId;
    };

    void ReadStore();
    Statement Prepare(const char* sql);
    WriteOutcome Step(sqlite3_stmt* statement);
    WriteOutcome AddExecutable();
    WriteOutcome BeginRun(double julianDay);
    WriteOutcome EndRun(double julianDay);

    std::unique_ptr<sqlite3, Close> db_;  // before the statements, which go first
    Statement insertPath_;
    Statement insertRun_;
    Statement endRun_;

    std::mt19937 random_{20130429};
    double startDay_ = 0;  // the julian day of the first write: the store's latest creation
    std::int64_t nextId_ = 1;
    std::vector<Executable> executables_;
    std::vector<std::int64_t> openRuns_;  // rowids of the runs begun here and not yet ended
    int executablesAdded_ = 0;
    bool newExecutable_ = false;  // the last one added has not run yet: the next run is its
};
