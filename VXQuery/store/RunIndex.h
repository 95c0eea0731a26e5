// The store's ended runs held in memory by time, so that a drill-down and a window load read only
// the rows that may belong to their periods instead of the whole store. The index reads the store
// once on a thread of its own and answers from memory only while the store is exactly as it was
// read (PRAGMA data_version on its own connection, checked in the read transaction of every
// answer). Meanwhile a drill-down is answered by one scan of the store, and whatever neither can
// answer is left to the literal statements, which stay the reference.
#pragma once

#include "Period.h"
#include "RunSnapshot.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class StoreStatement;
struct sqlite3;

class RunIndex {
  public:
    RunIndex() = default;
    // Stops the builder, waiting for a read under way, and closes the connection.
    ~RunIndex();
    RunIndex(const RunIndex&) = delete;
    RunIndex& operator=(const RunIndex&) = delete;

    // Starts the builder, which reads the store at once and again whenever the store has changed
    // (it looks twice a second) or an answer found it changed. Without it the index is read only
    // by Rebuild.
    void StartBuilder();

    // Reads the store anew on the calling thread; queries meanwhile get no answer.
    void Rebuild();

    // Whether each period holds an ended run, exactly as its range-filter probe would answer, or
    // nothing for a period this cannot tell. From memory while the store is as it was read;
    // otherwise, once the index is in use (its builder started or the store read), from one scan
    // of the store for all the periods memory left open. Reports nothing.
    std::vector<std::optional<bool>> PeriodsHoldingRuns(const std::vector<Period>& periods);

    // Runs the window statement with filter, restricted to the rows that may meet it, and hands
    // it to read, in the same read transaction in which the index was found current; false, with
    // read not called and nothing reported, when it cannot. A period without such rows is answered
    // without a statement (read is not called).
    bool ReadWindowRows(const std::string& filter,
                        const std::function<void(StoreStatement&)>& read);

  private:
    bool Open();
    void ReadStore();
    std::optional<long long> DataVersion();
    int Execute(const char* sql);
    bool WithCurrentIndex(const std::function<bool()>& answer);
    void AskForRebuild();
    void BuildWhenAsked();
    void ScanForUnknown(const std::vector<Period>& periods,
                        std::vector<std::optional<bool>>& holds);

    std::atomic<bool> inUse_{false};

    // Everything the answers read; held by the builder for a whole read, tried by the queries.
    std::mutex mutex_;
    sqlite3* connection_ = nullptr;
    bool read_ = false;    // the store was read at stamp_ (usable or not)
    bool usable_ = false;  // and the index may answer
    long long stamp_ = 0;
    RunSnapshot snapshot_;

    std::mutex builderMutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stopping_ = false;
    std::thread builder_;
};
