// The tests' way into a run index: its reads and checks run on their own thread, at once.
#include "RunIndexTesting.h"

#include <thread>
#include <utility>

RunIndex RunIndexTesting::Paced(Store store, UpkeepPace pace) {
    return RunIndex(std::move(store), pace);
}

void RunIndexTesting::Rebuild(RunIndex& index) {
    // Marks the upkeep as used first, so a later Start never launches its thread.
    index.upkeep_.KeepByHand();
    // False once disabled: the index stays unusable.
    if (!index.state_.Forget()) {
        return;
    }
    const StoreWaitBudget budget(std::chrono::milliseconds(5000));
    for (Progress progress = Progress::More; progress != Progress::Done;) {
        // With the largest budget a step ends only when the table is read, a writer holds the
        // store, or the schema changed.
        progress = index.state_.ReadStep(RunIndexState::Clock::duration::max());
        // Held: waits 2 ms and tries again.
        if (progress == Progress::Held) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
}

void RunIndexTesting::CheckStore(RunIndex& index) {
    index.state_.LookAtPages();
    // At most 1000 checks, each one read transaction.
    for (int round = 0; round < 1000 && index.state_.CheckPending() != Progress::Done; ++round) {
    }
}

void RunIndexTesting::Disable(RunIndex& index) {
    index.upkeep_.KeepByHand();
    index.state_.Disable();
}
