// What the run index holds, of which store, and whether it can answer, with every read that
// changes any of it, all under one lock: the upkeep holds it for a step, an answer for its own
// catch-up and reads. The index reads the store anew (Reading), holds it and answers (Current),
// or has given up on it (Unusable) and leaves it to the literal statements: a store it may not
// hold for its shape or size, one it cannot read whole (a damaged page), or a failure thrown from
// a step; it is read again once it is another file or its schema changed. Every read is a short
// read transaction on a connection opened and closed for it.
#pragma once

#include "ChangedBlocks.h"
#include "IndexedRuns.h"
#include "RunIndexReads.h"
#include "RunSnapshot.h"
#include "StoreFile.h"
#include "vxshared/StoreConnection.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

// What the benchmarks and tests show: runs held, memory, how long the upkeep held the store, and
// how many times the index opened it to read, for a step or an answer.
struct IndexFigures {
    bool current = false;
    std::size_t runs = 0;
    std::size_t memoryBytes = 0;
    double longestHoldMs = 0;
    double heldMs = 0;
    std::size_t reads = 0;
};

// How a step that reads or checks the store ended: done (or the index no longer holds the store),
// with more to do, or kept from the store by a writer.
enum class StepProgress { Done, More, Held };

class RunIndexState {
  public:
    enum class State { Unused, Reading, Current, Unusable };
    using Clock = std::chrono::steady_clock;

    // A step of the upkeep reads for at most this long in one read transaction, so that a
    // recorder's commit never waits long behind it.
    static constexpr std::chrono::milliseconds StepLength{6};

    // wake asks the upkeep for its next step at once.
    RunIndexState(Store store, std::function<void()> wake);
    RunIndexState(const RunIndexState&) = delete;
    RunIndexState& operator=(const RunIndexState&) = delete;

    const Store& IndexedStore() const { return store_; }
    State Shown() const { return shownState_.load(std::memory_order_acquire); }

    // The upkeep's steps. An unused index starts reading; ReadStep reads the next rows for at most
    // budget; CatchUpIfChanged reads what the recorder wrote when vx.db or its log changed;
    // LookAtPages and CheckPending find and check what else changed; RetryIfReplaced reads a store
    // given up on anew when it is another file or its schema changed; Stop gives up on the store
    // for a failure thrown from a step.
    void StartUsing();
    StepProgress ReadStep(Clock::duration budget);
    StepProgress CatchUpIfChanged();
    void LookAtPages();
    StepProgress CheckPending();
    void RetryIfReplaced();
    void Stop(const std::string& why);

    // One try of an answer: waits at most lockWait for the index, catches it up inside the
    // answer's own read transaction and hands answer a snapshot. Answered or Refused by what answer
    // returns, or by an index that cannot hold the store; NotYet while the index is held, read or
    // behind; Held when a writer kept the catch-up from the store.
    enum class AnswerTry { Answered, Refused, NotYet, Held };
    AnswerTry TryAnswer(std::chrono::milliseconds lockWait,
                        const std::function<bool(const RunSnapshot&)>& answer);

    IndexFigures Measure();

  private:
    friend class RunIndexTesting;

    // Drops what the index holds to read the store anew; false when it is disabled.
    bool Forget();
    // Never reads the store and never answers again.
    void Disable();

    sqlite3* OpenToRead();
    void SetState(State state);
    void StartReading();
    ReadEnd ReadRows(Clock::duration budget);
    ReadEnd CatchUp(sqlite3* connection, const ReadTransaction& transaction, std::size_t rowLimit,
                    Clock::time_point deadline);
    bool Caught(ReadEnd end);
    void ReadAnew();
    void Abandon(bool tooLarge);

    const Store store_;
    const std::function<void()> wake_;

    std::mutex mutex_;
    State state_ = State::Unused;
    bool disabled_ = false;
    std::atomic<State> shownState_{State::Unused};
    std::optional<IndexedRuns> runs_;
    long long schemaVersion_ = 0;
    std::optional<FileIdentity> identity_;
    ChangedBlocks changes_;
    std::optional<FileState> storeSeen_;
    std::optional<FileState> logSeen_;
    double longestHoldMs_ = 0;
    double heldMs_ = 0;
    std::atomic<std::size_t> reads_{0};
};
