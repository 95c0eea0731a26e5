// The store's ended runs held in memory by time, so that a drill-down and a window load read only
// the rows that may belong to their periods instead of the whole store. The index reads the store
// once on a thread of its own and answers only while the store is exactly as it was read (PRAGMA
// data_version on its own connection, checked in the read transaction of every answer); when it
// cannot answer, its callers run the literal statements, which stay the reference.
#pragma once

#include "RunSpans.h"
#include "vxshared/TimeText.h"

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

// A period [from, to) of the drill-down.
struct Period {
    Time from;
    Time to;
};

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
    // nothing for a period this cannot tell (then for all of them while the store has changed
    // since it was read). Reports nothing.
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
    bool ReadRows(const std::string& rowid);
    std::optional<long long> DataVersion();
    int Execute(const char* sql);
    bool WithCurrentIndex(const std::function<bool()>& answer);
    void AskForRebuild();
    void BuildWhenAsked();
    std::optional<bool> HoldsRun(double start, double end, const std::string& condition);
    std::string RowIdList(const std::vector<std::int64_t>& candidates) const;

    // Everything the answers read; held by the builder for a whole read, tried by the queries.
    std::mutex mutex_;
    sqlite3* connection_ = nullptr;
    bool read_ = false;    // the store was read at stamp_ (usable or not)
    bool usable_ = false;  // and the index may answer
    long long stamp_ = 0;
    std::string rowid_;  // how the store's Process rows are named by rowid
    RunSpans spans_;
    std::vector<std::int64_t> odd_;  // rows the engine always decides itself

    std::mutex builderMutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stopping_ = false;
    std::thread builder_;
};
