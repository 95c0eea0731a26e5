// The upkeep's thread: which step comes next, and the pause after it.
#include "RunIndexUpkeep.h"

#include "vxshared/StoreConnection.h"

#include <algorithm>
#include <exception>
#include <new>

namespace {

using std::chrono::milliseconds;

// A store the index can hold, read again this long after the upkeep gave up on it, if it changed.
constexpr auto RetryAfter = milliseconds(30000);
// The upkeep waits for a writer's lock no longer than this, since an answer may wait for the
// upkeep meanwhile; it tries again at its next round.
constexpr auto UpkeepWait = milliseconds(20);

}  // namespace

RunIndexUpkeep::RunIndexUpkeep(RunIndexState& state, UpkeepPace pace)
    : state_(state), pace_(pace) {}

RunIndexUpkeep::~RunIndexUpkeep() {
    {
        const std::lock_guard<std::mutex> hold(threadMutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void RunIndexUpkeep::Start() {
    if (used_.exchange(true)) {
        return;
    }
    const std::lock_guard<std::mutex> hold(threadMutex_);
    if (!thread_.joinable()) {
        running_ = true;
        thread_ = std::thread([this] { KeepUp(); });
    }
}

void RunIndexUpkeep::KeepByHand() {
    used_ = true;
}

bool RunIndexUpkeep::WillRead() const {
    return running_.load(std::memory_order_acquire) || !used_.load();
}

void RunIndexUpkeep::Wake() {
    {
        const std::lock_guard<std::mutex> hold(threadMutex_);
        wanted_ = true;
    }
    wake_.notify_one();
}

void RunIndexUpkeep::KeepUp() {
    state_.StartUsing();
    Clock::time_point nextCatchUp = Clock::now();
    Clock::time_point nextLook = Clock::now() + pace_.pageLook;
    Clock::duration pause = Clock::duration::zero();
    for (;;) {
        {
            std::unique_lock<std::mutex> hold(threadMutex_);
            wake_.wait_for(hold, pause, [this] { return wanted_ || stopping_; });
            if (stopping_) {
                return;
            }
            wanted_ = false;
        }
        try {
            pause = Step(nextCatchUp, nextLook);
        } catch (const std::bad_alloc&) {
            state_.Stop("not enough memory");
            pause = RetryAfter;
        } catch (const std::exception& error) {
            state_.Stop(error.what());
            pause = RetryAfter;
        }
    }
}

RunIndexUpkeep::Clock::duration RunIndexUpkeep::Step(Clock::time_point& nextCatchUp,
                                                     Clock::time_point& nextLook) {
    const StoreWaitBudget budget(UpkeepWait);
    const Clock::time_point start = Clock::now();
    switch (state_.Shown()) {
        case RunIndexState::State::Reading: {
            const StepProgress progress = state_.ReadStep(RunIndexState::StepLength);
            return PauseAfter(progress, Clock::now() - start);
        }
        case RunIndexState::State::Unusable:
            backoff_ = Clock::duration::zero();
            state_.RetryIfReplaced();
            return RetryAfter;
        case RunIndexState::State::Current:
            return StepWhileCurrent(start, nextCatchUp, nextLook);
        case RunIndexState::State::Unused:
            break;
    }
    return pace_.catchUp;
}

// A catch-up and a look when their time has come, then the check of what a look found, unless a
// writer held up the catch-up; the pause lasts until the next of them when nothing is left to do.
RunIndexUpkeep::Clock::duration RunIndexUpkeep::StepWhileCurrent(Clock::time_point start,
                                                                 Clock::time_point& nextCatchUp,
                                                                 Clock::time_point& nextLook) {
    StepProgress progress = StepProgress::Done;
    if (start >= nextCatchUp) {
        progress = state_.CatchUpIfChanged();
        nextCatchUp = Clock::now() + pace_.catchUp;
    }
    if (start >= nextLook) {
        state_.LookAtPages();
        nextLook = Clock::now() + pace_.pageLook;
    }
    if (progress != StepProgress::Held) {
        progress = state_.CheckPending();
    }
    if (progress != StepProgress::Done) {
        return PauseAfter(progress, Clock::now() - start);
    }
    backoff_ = Clock::duration::zero();
    return std::max(Clock::duration::zero(), std::min(nextCatchUp, nextLook) - Clock::now());
}

// As long as the step held the store (a millisecond at least) while there is more to read; twice
// the last pause while a writer keeps the store, up to the page look's pace.
RunIndexUpkeep::Clock::duration RunIndexUpkeep::PauseAfter(StepProgress progress,
                                                           Clock::duration length) {
    const Clock::duration held = std::max<Clock::duration>(length, milliseconds(1));
    if (progress != StepProgress::Held) {
        backoff_ = Clock::duration::zero();
        return progress == StepProgress::More ? held : Clock::duration::zero();
    }
    backoff_ = std::min<Clock::duration>(std::max(held, 2 * backoff_), pace_.pageLook);
    return backoff_;
}
