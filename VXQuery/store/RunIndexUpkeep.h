// The thread that keeps the run index, started by the first command that needs the index. While
// the index reads the store, each step is followed by a pause as long as the step held the store,
// so that the upkeep never takes more than half of the time; once current, it wakes for its next
// catch-up with the recorder's writes or look at the pages, or when an answer asks it to. A step
// that a writer kept from the store is followed by a pause twice as long as the one before, up to
// the page look's pace. Nothing thrown leaves the thread: the index gives up on the store and the
// answers are the literal statements'.
#pragma once

#include "RunIndexState.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// How often the index looks at the store while it is in use: a catch-up with the recorder's writes
// when the files changed, and a look at every page.
struct UpkeepPace {
    std::chrono::milliseconds catchUp{10000};
    std::chrono::milliseconds pageLook{20000};
};

class RunIndexUpkeep {
  public:
    RunIndexUpkeep(RunIndexState& state, UpkeepPace pace);
    // Stops the thread, waiting for a step under way.
    ~RunIndexUpkeep();
    RunIndexUpkeep(const RunIndexUpkeep&) = delete;
    RunIndexUpkeep& operator=(const RunIndexUpkeep&) = delete;

    const UpkeepPace& Pace() const { return pace_; }

    // The first call starts the thread, unless the index is kept by hand.
    void Start();
    // Whether the index will go on being read: the thread runs, or may still start.
    bool WillRead() const;
    // The next step at once.
    void Wake();

  private:
    friend class RunIndexTesting;
    using Clock = std::chrono::steady_clock;

    // The thread never starts: the index is read and checked by its caller.
    void KeepByHand();

    void KeepUp();
    Clock::duration Step(Clock::time_point& nextCatchUp, Clock::time_point& nextLook);
    Clock::duration StepWhileCurrent(Clock::time_point start, Clock::time_point& nextCatchUp,
                                     Clock::time_point& nextLook);
    Clock::duration PauseAfter(StepProgress progress, Clock::duration held);

    RunIndexState& state_;
    const UpkeepPace pace_;
    // The thread's own: the pause after its last step, which doubles while its steps are held up.
    Clock::duration backoff_ = Clock::duration::zero();

    std::atomic<bool> used_{false};
    std::atomic<bool> running_{false};
    std::mutex threadMutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
