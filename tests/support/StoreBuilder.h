// Writes a store as the recorder would: Process and Paths rows with times given as text and
// stored through the engine's JULIANDAY, so tests describe runs the way people read them.
#pragma once

#include <string>

struct sqlite3;

struct RunRow {
    int id;
    const char* creation;     // "YYYY-MM-DD HH:MM:SS[.fff]"
    const char* destruction;  // null while the run has no end
    int pathId = 1;
    int userId = 1;
    unsigned crc = 0;
};

class StoreBuilder {
  public:
    // Opens (creating when needed) the store at path and creates Process and Paths. Its writes wait
    // up to ten seconds for a reader's lock.
    explicit StoreBuilder(const std::string& path);
    ~StoreBuilder();
    StoreBuilder(const StoreBuilder&) = delete;
    StoreBuilder& operator=(const StoreBuilder&) = delete;

    void AddRun(const RunRow& run);
    // Returns the new Paths.ID.
    int AddPath(const std::string& directory);
    // Adds a VXLogUser row (creating the table when needed); returns its ID.
    int AddUser(const std::string& userName);
    // Puts the store in write-ahead-log mode and keeps every later write in vx.db-wal, never
    // copied into vx.db, as a recorder that is still running leaves it.
    void UseWriteAheadLog();
    // Runs any statement; throws std::runtime_error with the engine's text on failure.
    void Execute(const std::string& sql);
    // The first column of the first row of a query, as text ("" when none).
    std::string QueryText(const std::string& sql);

  private:
    sqlite3* db_ = nullptr;
};
