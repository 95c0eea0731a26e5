// Writes a store as the recorder leaves it: Paths, Process with julian-day times, and the
// recorded-user list, all in one transaction through prepared inserts so a million rows are quick.
#pragma once

#include <cstdint>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

class StoreWriter {
  public:
    // Creates the store at path with its tables; throws std::runtime_error on any failure.
    explicit StoreWriter(const std::string& path);
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    void AddPath(int id, const std::string& directory);
    void AddUser(int id, const std::string& name);
    // Times in milliseconds of the julian day; stored as the engine's julian-day REAL.
    void AddRun(std::int64_t id, std::int64_t creation, std::int64_t destruction, std::uint32_t crc,
                int pathId, int userId);

    // The store was copied when the last run began: every run still going then has no end yet.
    // Commits everything.
    void Finish();

  private:
    void Execute(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    void Run(sqlite3_stmt* statement);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insertPath_ = nullptr;
    sqlite3_stmt* insertUser_ = nullptr;
    sqlite3_stmt* insertRun_ = nullptr;
};
