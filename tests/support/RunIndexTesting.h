// What only tests and benchmarks do to a run index; the program never calls any of it, and it is
// compiled only into what includes it. An index read by Rebuild is kept by hand: its upkeep thread
// never starts, and it is kept up only by its answers' catch-ups and by CheckStore, which looks at
// the pages and checks the rows of those that changed at once.
#pragma once

#include "VXQuery/store/RunIndex.h"

#include <chrono>
#include <thread>
#include <utility>

class RunIndexTesting {
  public:
    // An index whose upkeep keeps another pace.
    static RunIndex Paced(Store store, UpkeepPace pace) { return RunIndex(std::move(store), pace); }

    // Reads the store anew on the calling thread, whole.
    static void Rebuild(RunIndex& index) {
        index.upkeep_.KeepByHand();
        if (!index.state_.Forget()) {
            return;
        }
        const StoreWaitBudget budget(std::chrono::milliseconds(5000));
        for (StepProgress progress = StepProgress::More; progress != StepProgress::Done;) {
            progress = index.state_.ReadStep(RunIndexState::Clock::duration::max());
            if (progress == StepProgress::Held) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
    }

    static void CheckStore(RunIndex& index) {
        index.state_.LookAtPages();
        for (int round = 0; round < 1000 && index.state_.CheckPending() != StepProgress::Done;
             ++round) {
        }
    }

    // The index never reads the store and never answers, as for a store too large for it, so that
    // every answer is the literal statements' (the tests and benchmarks compare with it).
    static void Disable(RunIndex& index) {
        index.upkeep_.KeepByHand();
        index.state_.Disable();
    }
};
