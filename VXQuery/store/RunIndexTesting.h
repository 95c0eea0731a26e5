// What only tests and benchmarks do to a run index; the program never calls any of it. An index
// read by Rebuild is kept by hand: its upkeep thread never starts, and it is kept up only by its
// answers' catch-ups and by CheckStore, which looks at the pages and checks the rows of those that
// changed at once.
#pragma once

#include "RunIndex.h"

class RunIndexTesting {
  public:
    // An index whose upkeep keeps another pace.
    static RunIndex Paced(Store store, UpkeepPace pace);
    // Reads the store anew on the calling thread, whole.
    static void Rebuild(RunIndex& index);
    static void CheckStore(RunIndex& index);
    // The index never reads the store and never answers, as for a store too large for it, so that
    // every answer is the literal statements' (the tests and benchmarks compare with it).
    static void Disable(RunIndex& index);
};
