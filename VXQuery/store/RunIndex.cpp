// The run index as the operations see it: its use, the wait for it, and answers from a snapshot,
// tried until their wait has passed.
#include "RunIndex.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Between two tries of an answer that the index could not give yet.
constexpr auto AnswerRetry = milliseconds(2);

}  // namespace

RunIndex::RunIndex(Store store) : RunIndex(std::move(store), UpkeepPace{}) {}

RunIndex::RunIndex(Store store, UpkeepPace pace)
    : state_(std::move(store), [this] { upkeep_.Wake(); }), upkeep_(state_, pace) {}

void RunIndex::Use() {
    upkeep_.Start();
}

bool RunIndex::WaitUntilReady(milliseconds wait) {
    const Clock::time_point end = Clock::now() + wait;
    while (IsReading() && Clock::now() < end) {
        std::this_thread::sleep_for(milliseconds(2));
    }
    return IsCurrent();
}

// An index kept by hand has no upkeep thread, so nothing reads it on.
bool RunIndex::IsReading() const {
    const RunIndexState::State state = state_.Shown();
    return (state == RunIndexState::State::Reading || state == RunIndexState::State::Unused) &&
           upkeep_.WillRead();
}

bool RunIndex::IsCurrent() const {
    return state_.Shown() == RunIndexState::State::Current;
}

bool RunIndex::IsUsable() const {
    return IsReading() || IsCurrent();
}

// Tries until wait has passed: while the upkeep holds the index for a step, reads the store or
// has more to catch up with than an answer reads, the answer waits for it rather than give none.
bool RunIndex::WithSnapshot(milliseconds wait,
                            const std::function<bool(const RunSnapshot&)>& answer) {
    Use();
    const Clock::time_point end = Clock::now() + wait;
    Clock::duration heldPause = Clock::duration::zero();
    for (;;) {
        const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now());
        const RunIndexState::AnswerTry tried =
            state_.TryAnswer(std::max(left, milliseconds(1)), answer);
        if (tried == RunIndexState::AnswerTry::Answered) {
            return true;
        }
        if (tried == RunIndexState::AnswerTry::Refused || Clock::now() >= end || !IsUsable()) {
            return false;
        }
        heldPause =
            tried == RunIndexState::AnswerTry::Held
                ? std::min<Clock::duration>(std::max<Clock::duration>(AnswerRetry, 2 * heldPause),
                                            upkeep_.Pace().pageLook)
                : Clock::duration::zero();
        std::this_thread::sleep_for(std::min<Clock::duration>(
            std::max<Clock::duration>(heldPause, AnswerRetry), end - Clock::now()));
    }
}

RunIndex::Figures RunIndex::Measure() {
    return state_.Measure();
}
