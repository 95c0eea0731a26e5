// The store's runs held in memory by time, so that a drill-down, a window load and a total run
// time read only the rows that may belong to them instead of the whole store. The recorder comes
// first: the index reads the store only once a command needs it, then in steps of a few
// milliseconds, each its own read transaction on a connection of its own, opened and closed for
// it; no connection stays open in between. It is kept up to date by what the recorder writes (the
// rows beyond the highest rowid read, and the runs read without an end), caught up inside every
// answer's own read transaction, so an answer is always the store as committed at that moment;
// anything else (rows deleted, edited, the file replaced, the schema changed) is found by a look
// at the file's pages that takes no lock (PageWatch) and the check of the rows on the pages that
// changed, after which the index reads the store anew and, meanwhile, gives no answer. A read
// that a writer keeps from the store is tried again less and less often; one that fails for any
// other reason (a damaged page) ends the index's use of the store, which is left to the literal
// statements until it is another file or its schema changed.
#pragma once

#include "IndexedRuns.h"
#include "PageWatch.h"
#include "Period.h"
#include "WindowFilter.h"
#include "vxshared/StoreConnection.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;

class RunIndex {
  public:
    // How often the index looks at the store while it is in use: a catch-up with the recorder's
    // writes when the files changed, and a look at every page. Tests shorten them.
    struct Pace {
        std::chrono::milliseconds catchUp{10000};
        std::chrono::milliseconds pageLook{20000};
    };

    // The index of store, which it reads and watches for the life of the object.
    explicit RunIndex(Store store);
    RunIndex(Store store, Pace pace);
    // Stops the upkeep, waiting for a step under way.
    ~RunIndex();
    RunIndex(const RunIndex&) = delete;
    RunIndex& operator=(const RunIndex&) = delete;

    const Store& IndexedStore() const { return store_; }

    // A command needs the index: the first call starts the upkeep thread, which reads the store,
    // unless Rebuild read it before.
    void Use();
    // Waits until the index can answer, or has found that it cannot, or until wait has passed;
    // whether it can answer.
    bool WaitUntilReady(std::chrono::milliseconds wait);
    // Whether it is reading the store, so that it will answer once it has read it.
    bool IsReading() const;

    // Reads the store anew on the calling thread, whole; an index read so never starts its upkeep
    // thread, and is kept up only by its answers' catch-ups and by CheckStore, which looks at the
    // pages and checks the rows of those that changed now (tests, benchmarks).
    void Rebuild();
    void CheckStore();
    // The index never reads the store and never answers, as for a store too large for it, so that
    // every answer is the literal statements' (benchmarks and tests compare with it).
    void Disable();

    // How long an answer waits for the index to be able to answer: while the upkeep holds it for
    // a step, while it reads the store, while it catches up. The interface thread waits a blink
    // and leaves the rest to a worker; a worker waits for the index rather than run a literal
    // statement over the whole store, which would hold the store far longer.
    static constexpr std::chrono::milliseconds InterfaceWait{30};
    static constexpr std::chrono::milliseconds WorkerWait{30000};

    // Whether each period holds an ended run, exactly as its range-filter probe would answer, or
    // nothing for a period the index cannot tell, which is the probe's to answer; nothing at all
    // when the index gives no answer within wait, or cannot hold the store. Reports nothing.
    std::optional<std::vector<std::optional<bool>>> PeriodsHoldingRuns(
        const std::vector<Period>& periods, std::chrono::milliseconds wait);

    // Whether the index can hold the store: it answers, or will once it has read it.
    bool IsUsable() const;

    // When the index can answer within wait, calls read with a connection in a read transaction
    // that shows the store as the index holds it and the condition restricting a window load to
    // the rows that the window with bounds days may select (empty when no row can), and returns
    // what read returns; false, read not called, when it cannot. Reports nothing.
    bool ReadWindowRows(const JulianDays& days,
                        const std::function<bool(sqlite3*, const std::string&)>& read,
                        std::chrono::milliseconds wait);

    // The same for the figures of a drill-down's periods: read gets their bounds as the engine
    // reads them (nothing for a period whose bound it cannot read), what the index counts of
    // each by itself, and for each the condition restricting its filter to the rows the index
    // leaves to the engine (empty when none is). The counting is done in memory, so the read
    // transaction lasts no longer than for a window load.
    bool ReadPeriodTallies(
        const std::vector<Period>& periods,
        const std::function<bool(sqlite3*, const std::vector<std::optional<PeriodBounds>>&,
                                 const std::vector<IndexedRuns::PeriodTally>&,
                                 const std::vector<std::string>&)>& read,
        std::chrono::milliseconds wait);

    // The same for the total run time of crc: the seconds the index holds, and the rows left to
    // the engine as a condition (empty when none is).
    bool ReadTotalOfCrc(std::uint32_t crc,
                        const std::function<bool(sqlite3*, std::int64_t, const std::string&)>& read,
                        std::chrono::milliseconds wait);

    // What the benchmarks and tests show: runs held, memory, how long the upkeep held the store,
    // and how many times the index opened it to read, for a step or an answer.
    struct Figures {
        bool current = false;
        std::size_t runs = 0;
        std::size_t memoryBytes = 0;
        double longestHoldMs = 0;
        double heldMs = 0;
        std::size_t reads = 0;
    };
    Figures Measure();

  private:
    enum class State { Unused, Reading, Current, Unusable };
    // Held: a writer held the store past the wait. Damaged: a read failed for any other reason,
    // and the store cannot be read whole.
    enum class CatchUpResult { Done, Behind, Held, Stale, Overflow, Damaged };
    enum class ReadProgress { More, Held, Done, Stopped };
    // How a step that reads or checks the store ended: done (or the index no longer holds the
    // store), with more to do, or kept from the store by a writer.
    enum class Progress { Done, More, Held };
    using Clock = std::chrono::steady_clock;

    sqlite3* OpenToRead();
    void KeepUp();
    Clock::duration Step(Clock::time_point& nextCatchUp, Clock::time_point& nextLook);
    Clock::duration PauseAfter(Progress progress, Clock::duration held);
    Progress ReadStep(Clock::duration budget);
    ReadProgress ReadRows(Clock::duration budget);
    CatchUpResult CatchUp(sqlite3* connection, const ReadTransaction& transaction,
                          std::size_t rowLimit, Clock::time_point deadline);
    static CatchUpResult Failed(int result);
    bool Caught(CatchUpResult result);
    static Progress ProgressOf(CatchUpResult result);
    Progress CatchUpIfChanged();
    void LookAtPages();
    Progress CheckPending();
    Progress CheckFirstPending(sqlite3* connection);
    Progress FailedCheck(int result);
    void RetryIfReplaced();
    bool WithCurrent(std::chrono::milliseconds wait, const std::function<bool(sqlite3*)>& answer);
    bool IsCurrent() const;
    void SetState(State state);
    void StartReading();
    void ReadAnew();
    void Abandon(bool tooLarge);
    void Stop(const std::string& why);
    static void Report(const std::string& why);
    void Wake();

    const Store store_;
    const Pace pace_;

    // Everything the answers read; held by the upkeep for a step, tried by the answers.
    std::mutex mutex_;
    State state_ = State::Unused;
    bool disabled_ = false;
    std::atomic<State> shownState_{State::Unused};
    std::optional<IndexedRuns> runs_;
    long long schemaVersion_ = 0;
    std::optional<FileIdentity> identity_;
    std::vector<RowIdRange> pending_;  // rows on pages a look found changed, still to check
    std::size_t blocksChecked_ = 0;    // since the last look
    std::optional<FileState> storeSeen_;
    std::optional<FileState> logSeen_;
    double longestHoldMs_ = 0;
    double heldMs_ = 0;
    // The upkeep's own: the pause after its last step, which doubles while its steps are held up.
    Clock::duration backoff_ = Clock::duration::zero();

    // The page look runs apart from the answers' lock, since it takes no store lock at all.
    std::mutex watchMutex_;
    PageWatch watch_;

    std::atomic<std::size_t> reads_{0};
    std::atomic<bool> used_{false};
    std::atomic<bool> upkeepRuns_{false};
    std::mutex threadMutex_;
    std::condition_variable wake_;
    bool wanted_ = false;
    bool stopping_ = false;
    std::thread upkeep_;
};
