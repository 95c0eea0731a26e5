// The store's runs held in memory by time, so that a drill-down, a window load and a total run
// time read only the rows that may belong to them instead of the whole store. The recorder comes
// first: the index reads the store only once a command needs it, then in short steps on a thread
// of its own (RunIndexUpkeep), each its own read transaction on a connection opened and closed for
// it; no connection stays open in between. What it holds is kept up by what the recorder writes,
// caught up inside every answer's own read transaction, so an answer is always the store as
// committed at that moment; anything else is found by a look at the file's pages and the check of
// the rows on the pages that changed, after which the index reads the store anew and, meanwhile,
// gives no answer (RunIndexState). An operation answers through a snapshot of the index
// (WithSnapshot, through ThroughIndex in IndexedAnswer.h), else by its literal statement.
#pragma once

#include "RunIndexState.h"
#include "RunIndexUpkeep.h"
#include "RunSnapshot.h"
#include "vxshared/StoreConnection.h"

#include <chrono>
#include <functional>

class RunIndex {
  public:
    // The index of store, which it reads and watches for the life of the object.
    explicit RunIndex(Store store);
    RunIndex(const RunIndex&) = delete;
    RunIndex& operator=(const RunIndex&) = delete;

    const Store& IndexedStore() const { return state_.IndexedStore(); }

    // A command needs the index: the first call starts the upkeep, which reads the store.
    void Use();
    // Waits until the index can answer, or has found that it cannot, or until wait has passed;
    // whether it can answer.
    bool WaitUntilReady(std::chrono::milliseconds wait);
    // Whether the index can hold the store: it answers, or will once it has read it.
    bool IsUsable() const;

    // How long an answer waits for the index to be able to answer: while the upkeep holds it for
    // a step, while it reads the store, while it catches up. The interface thread waits a blink
    // and leaves the rest to a worker; a worker waits for the index rather than run a literal
    // statement over the whole store, which would hold the store far longer.
    static constexpr std::chrono::milliseconds InterfaceWait{30};
    static constexpr std::chrono::milliseconds WorkerWait{30000};

    // Calls answer with a snapshot of the index, once the index can answer within wait (a store
    // that a writer holds past the answer's own wait is tried again after a pause twice as long
    // as the one before), and returns what answer returns; false, answer not called, when the
    // index cannot answer within wait. Starts the upkeep; reports nothing.
    bool WithSnapshot(std::chrono::milliseconds wait,
                      const std::function<bool(const RunSnapshot&)>& answer);

    using Figures = IndexFigures;
    Figures Measure();

  private:
    friend class RunIndexTesting;

    RunIndex(Store store, UpkeepPace pace);
    // Whether it is reading the store, so that it will answer once it has read it.
    bool IsReading() const;
    bool IsCurrent() const;

    RunIndexState state_;
    RunIndexUpkeep upkeep_;
};
