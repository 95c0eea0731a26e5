// Reading the store into memory in short steps, keeping it up to date, checking it against the
// pages that changed, and answering from it.
#include "RunIndex.h"

#include "StoreSql.h"
#include "WindowFilter.h"
#include "vxshared/StoreConnection.h"
#include "vxshared/TraceLog.h"

#include <sqlite3.h>

#include <algorithm>
#include <new>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A step of the upkeep reads for at most this long in one read transaction, so that a recorder's
// commit never waits long behind it.
constexpr auto StepLength = milliseconds(6);
// Between two tries of an answer that the index could not give yet.
constexpr auto AnswerRetry = milliseconds(2);
// A store the index can hold, read again this long after the upkeep gave up on it, if it changed.
constexpr auto RetryAfter = milliseconds(30000);
// New rows an answer reads itself before it answers; more are left to the upkeep's steps.
constexpr std::size_t AnswerRowLimit = 20000;
// Blocks one check of changed pages reads in one transaction, and in all after one look before it
// gives up and reads the store anew, which costs no more.
constexpr std::int64_t BlocksPerCheck = 4;
constexpr std::size_t CheckedBlockLimit = 4096;
// The upkeep waits for a writer's lock no longer than this, since an answer may wait for the
// upkeep meanwhile; it tries again at its next round.
constexpr auto UpkeepWait = milliseconds(20);

const char Module[] = "Control";

// The schema's version, or -1 when it cannot be read (a writer holds the store, say).
long long SchemaVersion(sqlite3* connection) {
    StoreStatement version(connection, "PRAGMA schema_version;");
    return version.Step() ? sqlite3_column_int64(version.Handle(), 0) : -1;
}

// Whether a statement failed for a writer holding the store past the wait, which is no fault of
// the store: the upkeep tries again at its next round.
bool HeldByWriter(int result) {
    return (result & 0xFF) == SQLITE_BUSY || (result & 0xFF) == SQLITE_LOCKED;
}

std::optional<FileState> LogState(const Store& store) {
    return StateOfFile(store.path + "-wal");
}

// The rows after rowid, in rowid order; every row when there is none. A sentinel rowid would miss
// a row at the least rowid the engine allows.
std::string RowsAfter(const ProcessLayout& layout, std::optional<std::int64_t> rowid) {
    return "SELECT " + layout.RowColumns() + " FROM Process" +
           (rowid ? " WHERE " + layout.rowid + ">" + std::to_string(*rowid) : "") + " ORDER BY " +
           layout.rowid + ";";
}

// What a read found, and the engine's result of its last step, which tells whether it failed.
template <class Value>
struct Found {
    Value value{};
    int result = SQLITE_DONE;

    bool Failed() const { return result != SQLITE_DONE && result != SQLITE_ROW; }
};

// The fingerprint of a block as the store holds it now.
Found<std::uint64_t> StoredFingerprint(sqlite3* connection, const ProcessLayout& layout,
                                       std::int64_t block) {
    StoreStatement rows(connection, "SELECT " + layout.RowColumns() + " FROM Process WHERE " +
                                        layout.rowid + " BETWEEN " +
                                        std::to_string(IndexedRuns::FirstRowIdOf(block)) + " AND " +
                                        std::to_string(IndexedRuns::LastRowIdOf(block)) + ";");
    std::uint64_t print = 0;
    while (rows.Step()) {
        print += IndexedRuns::HashOf(ReadStoredRun(rows.Handle()));
    }
    return {print, rows.LastStepResult()};
}

// The block of the store's first row within range, found by the rowid alone; nothing when the
// range holds no row.
Found<std::optional<std::int64_t>> FirstStoredBlock(sqlite3* connection,
                                                    const ProcessLayout& layout,
                                                    const RowIdRange& range) {
    StoreStatement first(connection, "SELECT min(" + layout.rowid + ") FROM Process WHERE " +
                                         layout.rowid + " BETWEEN " + std::to_string(range.first) +
                                         " AND " + std::to_string(range.last) + ";");
    if (!first.Step() || first.ColumnIsNull(0)) {
        return {std::nullopt, first.LastStepResult()};
    }
    return {IndexedRuns::BlockOf(sqlite3_column_int64(first.Handle(), 0)), SQLITE_ROW};
}

// Tries the lock until wait has passed. The upkeep holds it for a few milliseconds at a time, so
// a millisecond between tries loses little.
bool TryLockFor(std::unique_lock<std::mutex>& hold, milliseconds wait) {
    const Clock::time_point end = Clock::now() + wait;
    while (!hold.try_lock()) {
        if (Clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
}

// Measures a read transaction of the upkeep for the benchmarks' figures.
class HoldTimer {
  public:
    HoldTimer(double& longest, double& total)
        : longest_(longest), total_(total), start_(Clock::now()) {}
    ~HoldTimer() {
        const double held =
            std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
        longest_ = std::max(longest_, held);
        total_ += held;
    }
    HoldTimer(const HoldTimer&) = delete;
    HoldTimer& operator=(const HoldTimer&) = delete;

  private:
    double& longest_;
    double& total_;
    Clock::time_point start_;
};

}  // namespace

RunIndex::RunIndex(Store store) : RunIndex(std::move(store), Pace{}) {}

RunIndex::RunIndex(Store store, Pace pace) : store_(std::move(store)), pace_(pace) {}

RunIndex::~RunIndex() {
    {
        const std::lock_guard<std::mutex> hold(threadMutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (upkeep_.joinable()) {
        upkeep_.join();
    }
}

void RunIndex::Use() {
    if (used_.exchange(true)) {
        return;
    }
    const std::lock_guard<std::mutex> hold(threadMutex_);
    if (!upkeep_.joinable()) {
        upkeepRuns_ = true;
        upkeep_ = std::thread([this] { KeepUp(); });
    }
}

sqlite3* RunIndex::OpenToRead() {
    ++reads_;
    return OpenStoreForReading(store_);
}

void RunIndex::SetState(State state) {
    state_ = state;
    shownState_.store(state, std::memory_order_release);
}

void RunIndex::Wake() {
    {
        const std::lock_guard<std::mutex> hold(threadMutex_);
        wanted_ = true;
    }
    wake_.notify_one();
}

bool RunIndex::WaitUntilReady(std::chrono::milliseconds wait) {
    const Clock::time_point end = Clock::now() + wait;
    while (IsReading() && Clock::now() < end) {
        std::this_thread::sleep_for(milliseconds(2));
    }
    return shownState_.load(std::memory_order_acquire) == State::Current;
}

// An index read by Rebuild has no upkeep thread, so nothing reads it on.
bool RunIndex::IsReading() const {
    const State state = shownState_.load(std::memory_order_acquire);
    return (state == State::Reading || state == State::Unused) &&
           (upkeepRuns_.load(std::memory_order_acquire) || !used_.load());
}

// Between steps the upkeep pauses as long as its last step held the store, so that while it
// reads it never takes more than half of the time; once current it wakes only for its next
// catch-up or look, or when an answer asks it to. A step that a writer kept from the store is
// followed by a pause twice as long as the one before, up to the page look's pace. Nothing
// thrown leaves the thread: the index gives up on the store and the answers are the literal
// statements'.
void RunIndex::KeepUp() {
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        if (state_ == State::Unused) {
            SetState(State::Reading);
        }
    }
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
            Stop("not enough memory");
            pause = RetryAfter;
        } catch (const std::exception& error) {
            Stop(error.what());
            pause = RetryAfter;
        }
    }
}

RunIndex::Clock::duration RunIndex::Step(Clock::time_point& nextCatchUp,
                                         Clock::time_point& nextLook) {
    const StoreWaitBudget budget(UpkeepWait);
    const Clock::time_point start = Clock::now();
    const auto held = [&start] {
        return std::max<Clock::duration>(Clock::now() - start, milliseconds(1));
    };
    switch (shownState_.load(std::memory_order_acquire)) {
        case State::Reading: {
            const Progress progress = ReadStep(StepLength);
            return PauseAfter(progress, held());
        }
        case State::Unusable:
            backoff_ = Clock::duration::zero();
            RetryIfReplaced();
            return RetryAfter;
        case State::Current: {
            Progress progress = Progress::Done;
            if (start >= nextCatchUp) {
                progress = CatchUpIfChanged();
                nextCatchUp = Clock::now() + pace_.catchUp;
            }
            if (start >= nextLook) {
                LookAtPages();
                nextLook = Clock::now() + pace_.pageLook;
            }
            if (progress != Progress::Held) {
                progress = CheckPending();
            }
            if (progress != Progress::Done) {
                return PauseAfter(progress, held());
            }
            backoff_ = Clock::duration::zero();
            return std::max(Clock::duration::zero(),
                            std::min(nextCatchUp, nextLook) - Clock::now());
        }
        case State::Unused:
            break;
    }
    return pace_.catchUp;
}

RunIndex::Clock::duration RunIndex::PauseAfter(Progress progress, Clock::duration held) {
    if (progress != Progress::Held) {
        backoff_ = Clock::duration::zero();
        return progress == Progress::More ? held : Clock::duration::zero();
    }
    backoff_ = std::min<Clock::duration>(std::max(held, 2 * backoff_), pace_.pageLook);
    return backoff_;
}

// The page look comes first, so that every page that changes from here on is looked at again,
// whether the read below has already passed it or not.
void RunIndex::StartReading() {
    {
        const std::lock_guard<std::mutex> hold(watchMutex_);
        watch_.Look(store_.path);
    }
    pending_.clear();
    storeSeen_ = StateOfFile(store_.path);
    logSeen_ = LogState(store_);
}

void RunIndex::ReadAnew() {
    SetState(State::Reading);
    runs_.reset();
    pending_.clear();
    Wake();
}

// One read transaction of at most budget, the next rows in rowid order; the runs are sorted once
// the last is read, with the store no longer held. Done once the whole table is read, or the index
// has found it cannot hold it.
RunIndex::Progress RunIndex::ReadStep(Clock::duration budget) {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (state_ != State::Reading) {
        return Progress::Done;
    }
    if (!runs_) {
        StartReading();
    }
    switch (ReadRows(budget)) {
        case ReadProgress::More:
            return Progress::More;
        case ReadProgress::Held:
            return Progress::Held;
        case ReadProgress::Done:
            runs_->Finish();
            SetState(State::Current);
            break;
        case ReadProgress::Stopped:
            break;
    }
    return Progress::Done;
}

RunIndex::ReadProgress RunIndex::ReadRows(Clock::duration budget) {
    StoreConnection store(OpenToRead());
    if (store.Handle() == nullptr) {
        SetState(State::Unusable);
        return ReadProgress::Stopped;
    }
    const HoldTimer timer(longestHoldMs_, heldMs_);
    const ReadTransaction transaction(store.Handle());
    if (!transaction.Begun()) {
        return ReadProgress::Held;
    }
    const long long version = SchemaVersion(store.Handle());
    if (version < 0 && HeldByWriter(sqlite3_errcode(store.Handle()))) {
        return ReadProgress::Held;
    }
    if (!runs_) {
        const std::optional<ProcessLayout> layout = ReadProcessLayout(store.Handle());
        if (!layout && HeldByWriter(sqlite3_errcode(store.Handle()))) {
            return ReadProgress::Held;
        }
        const std::optional<FileState> file = StateOfFile(store_.path);
        schemaVersion_ = version;
        if (!layout || !file) {
            identity_ = file ? std::optional<FileIdentity>(file->identity) : std::nullopt;
            SetState(State::Unusable);
            return ReadProgress::Stopped;
        }
        runs_.emplace(*layout);
        identity_ = file->identity;
    } else if (version != schemaVersion_) {
        runs_.reset();
        return ReadProgress::More;
    }
    StoreStatement rows(store.Handle(), RowsAfter(runs_->Layout(), runs_->LastRowId()));
    const Clock::time_point end =
        budget == Clock::duration::max() ? Clock::time_point::max() : Clock::now() + budget;
    for (int count = 1; rows.Step(); ++count) {
        const StoredRun run = ReadStoredRun(rows.Handle());
        if (!runs_->Add(run)) {
            Abandon(runs_->TooLarge());
            return ReadProgress::Stopped;
        }
        if (count % 64 == 0 && Clock::now() >= end) {
            return ReadProgress::More;
        }
    }
    if (rows.LastStepResult() != SQLITE_DONE) {
        if (HeldByWriter(rows.LastStepResult())) {
            return ReadProgress::Held;
        }
        // A damaged page or a missing column: the literal statements meet it and report it.
        runs_.reset();
        SetState(State::Unusable);
        return ReadProgress::Stopped;
    }
    return ReadProgress::Done;
}

// The index's lock is held. The literal statements answer from here on. A store the index does
// not hold for its shape (too many runs without an end, or without times it can place) is the
// store's own matter; a store too large for the memory the index may take is reported once.
void RunIndex::Abandon(bool tooLarge) {
    runs_.reset();
    pending_.clear();
    SetState(State::Unusable);
    if (tooLarge) {
        Report("more runs than it may hold");
    }
}

void RunIndex::Stop(const std::string& why) {
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        Abandon(false);
    }
    Report(why);
}

void RunIndex::Report(const std::string& why) {
    WriteTrace("The run index cannot hold the store: " + why, __LINE__, Module);
}

// A store the index could not hold is read again once it is another file, or its schema changed.
void RunIndex::RetryIfReplaced() {
    const std::optional<FileState> file = StateOfFile(store_.path);
    StoreConnection store(OpenToRead());
    const long long version = store.Handle() != nullptr ? SchemaVersion(store.Handle()) : -1;
    const std::lock_guard<std::mutex> hold(mutex_);
    const std::optional<FileIdentity> identity =
        file ? std::optional<FileIdentity>(file->identity) : std::nullopt;
    if (state_ == State::Unusable && !disabled_ &&
        (identity != identity_ || version != schemaVersion_)) {
        ReadAnew();
    }
}

// The recorder's writes since the last read, as the recorder makes them: new rows beyond the
// highest rowid read, and the runs read without an end read again, in the read transaction just
// begun on connection. Anything else shows as a change of the schema or of the file (a store that
// cannot be opened is read anew, which finds what took its place, if anything), or else is left
// to the page look.
RunIndex::CatchUpResult RunIndex::CatchUp(sqlite3* connection, const ReadTransaction& transaction,
                                          std::size_t rowLimit, Clock::time_point deadline) {
    if (connection == nullptr) {
        return CatchUpResult::Stale;
    }
    if (!transaction.Begun()) {
        return CatchUpResult::Held;
    }
    const std::optional<FileState> file = StateOfFile(store_.path);
    const long long version = SchemaVersion(connection);
    if (version < 0 && HeldByWriter(sqlite3_errcode(connection))) {
        return CatchUpResult::Held;
    }
    if (version != schemaVersion_ || !file || file->identity != *identity_) {
        return CatchUpResult::Stale;
    }
    const ProcessLayout& layout = runs_->Layout();
    StoreStatement added(connection, RowsAfter(layout, runs_->LastRowId()));
    for (std::size_t count = 0; added.Step(); ++count) {
        if (count == rowLimit || Clock::now() >= deadline) {
            return CatchUpResult::Behind;
        }
        if (!runs_->Add(ReadStoredRun(added.Handle()))) {
            return CatchUpResult::Overflow;
        }
    }
    if (added.LastStepResult() != SQLITE_DONE) {
        return Failed(added.LastStepResult());
    }
    const std::vector<std::int64_t> open = runs_->OpenRowIds();
    if (open.empty()) {
        return CatchUpResult::Done;
    }
    StoreStatement again(connection, "SELECT " + layout.RowColumns() + " FROM Process WHERE " +
                                         runs_->RowIdList(open) + ";");
    std::map<std::int64_t, StoredRun> found;
    while (again.Step()) {
        const StoredRun run = ReadStoredRun(again.Handle());
        found.emplace(run.rowid, run);
    }
    if (again.LastStepResult() != SQLITE_DONE) {
        return Failed(again.LastStepResult());
    }
    for (const std::int64_t rowid : open) {
        const auto run = found.find(rowid);
        if (!runs_->Reread(
                rowid, run != found.end() ? std::optional<StoredRun>(run->second) : std::nullopt)) {
            return CatchUpResult::Overflow;
        }
    }
    return CatchUpResult::Done;
}

RunIndex::CatchUpResult RunIndex::Failed(int result) {
    return HeldByWriter(result) ? CatchUpResult::Held : CatchUpResult::Damaged;
}

// Acts on what a catch-up found, the index's lock held; whether the index is current. A store the
// index cannot read whole is left to the literal statements, which meet the damage and report it.
bool RunIndex::Caught(CatchUpResult result) {
    switch (result) {
        case CatchUpResult::Done:
            return true;
        case CatchUpResult::Behind:
            Wake();
            return false;
        case CatchUpResult::Held:
            return false;
        case CatchUpResult::Stale:
            ReadAnew();
            return false;
        case CatchUpResult::Overflow:
            Abandon(runs_->TooLarge());
            return false;
        case CatchUpResult::Damaged:
            Abandon(false);
            return false;
    }
    return false;
}

// What a step comes to after a catch-up that left the index not current.
RunIndex::Progress RunIndex::ProgressOf(CatchUpResult result) {
    switch (result) {
        case CatchUpResult::Behind:
            return Progress::More;
        case CatchUpResult::Held:
            return Progress::Held;
        default:
            return Progress::Done;
    }
}

// Looks only when vx.db or its log changed since the last catch-up: an idle store costs a look
// at the files' sizes and times.
RunIndex::Progress RunIndex::CatchUpIfChanged() {
    const std::optional<FileState> store = StateOfFile(store_.path);
    const std::optional<FileState> log = LogState(store_);
    const std::lock_guard<std::mutex> hold(mutex_);
    if (state_ != State::Current || (store == storeSeen_ && log == logSeen_)) {
        return Progress::Done;
    }
    StoreConnection connection(OpenToRead());
    const HoldTimer timer(longestHoldMs_, heldMs_);
    const ReadTransaction transaction(connection.Handle());
    const CatchUpResult caught =
        CatchUp(connection.Handle(), transaction, SIZE_MAX, Clock::now() + StepLength);
    if (!Caught(caught)) {
        return ProgressOf(caught);
    }
    storeSeen_ = store;
    logSeen_ = log;
    return Progress::Done;
}

void RunIndex::LookAtPages() {
    std::optional<std::vector<RowIdRange>> changed;
    {
        const std::lock_guard<std::mutex> hold(watchMutex_);
        changed = watch_.Look(store_.path);
    }
    const std::lock_guard<std::mutex> hold(mutex_);
    if (state_ != State::Current) {
        return;
    }
    if (!changed) {
        ReadAnew();
        return;
    }
    changed->insert(changed->end(), pending_.begin(), pending_.end());
    pending_ = Merged(std::move(*changed));
    blocksChecked_ = 0;
}

// Checks the next few blocks that hold rows of the pending ranges, in the store or in the index,
// in one read transaction: the rows the store holds there against the fingerprints held. Only
// blocks that hold rows are looked at, however far apart the rowids lie. Done when nothing is left
// to check, or the index no longer holds the store.
RunIndex::Progress RunIndex::CheckPending() {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (state_ != State::Current || pending_.empty()) {
        return Progress::Done;
    }
    StoreConnection store(OpenToRead());
    const HoldTimer timer(longestHoldMs_, heldMs_);
    const ReadTransaction transaction(store.Handle());
    const CatchUpResult caught =
        CatchUp(store.Handle(), transaction, SIZE_MAX, Clock::now() + StepLength);
    if (!Caught(caught)) {
        return ProgressOf(caught);
    }
    for (std::int64_t checked = 0; checked < BlocksPerCheck && !pending_.empty(); ++checked) {
        const Progress progress = CheckFirstPending(store.Handle());
        if (progress != Progress::More) {
            return progress;
        }
    }
    return pending_.empty() ? Progress::Done : Progress::More;
}

// Checks the first block that holds rows of the first pending range and takes it off the range:
// More when it holds what the index holds, or the range holds no row; Done when the index no
// longer holds the store; Held when a writer kept the read from the store.
RunIndex::Progress RunIndex::CheckFirstPending(sqlite3* connection) {
    const ProcessLayout& layout = runs_->Layout();
    RowIdRange& range = pending_.front();
    const Found<std::optional<std::int64_t>> stored = FirstStoredBlock(connection, layout, range);
    if (stored.Failed()) {
        return FailedCheck(stored.result);
    }
    std::optional<std::int64_t> block = stored.value;
    const std::optional<std::int64_t> held =
        runs_->FirstBlockFrom(IndexedRuns::BlockOf(range.first));
    if (held && *held <= IndexedRuns::BlockOf(range.last)) {
        block = block ? std::min(*block, *held) : held;
    }
    if (!block) {
        pending_.erase(pending_.begin());
        return Progress::More;
    }
    const Found<std::uint64_t> print = StoredFingerprint(connection, layout, *block);
    if (print.Failed()) {
        return FailedCheck(print.result);
    }
    if (print.value != runs_->FingerprintOf(*block) || ++blocksChecked_ > CheckedBlockLimit) {
        ReadAnew();
        return Progress::Done;
    }
    if (IndexedRuns::LastRowIdOf(*block) >= range.last) {
        pending_.erase(pending_.begin());
    } else {
        range.first = IndexedRuns::LastRowIdOf(*block) + 1;
    }
    return Progress::More;
}

RunIndex::Progress RunIndex::FailedCheck(int result) {
    const CatchUpResult failed = Failed(result);
    Caught(failed);
    return ProgressOf(failed);
}

void RunIndex::Rebuild() {
    used_ = true;
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        if (disabled_) {
            return;
        }
        SetState(State::Reading);
        runs_.reset();
    }
    const StoreWaitBudget budget(milliseconds(5000));
    for (Progress progress = Progress::More; progress != Progress::Done;) {
        progress = ReadStep(Clock::duration::max());
        if (progress == Progress::Held) {
            std::this_thread::sleep_for(AnswerRetry);
        }
    }
}

void RunIndex::Disable() {
    used_ = true;
    const std::lock_guard<std::mutex> hold(mutex_);
    runs_.reset();
    disabled_ = true;
    SetState(State::Unusable);
}

void RunIndex::CheckStore() {
    LookAtPages();
    for (int round = 0; round < 1000 && CheckPending() != Progress::Done; ++round) {
    }
}

// Tries until wait has passed: while the upkeep holds the index for a step, reads the store or
// has more to catch up with than an answer reads, the answer waits for it rather than give none.
// A store that a writer holds past the answer's wait is tried again after a pause twice as long
// as the one before.
bool RunIndex::WithCurrent(std::chrono::milliseconds wait,
                           const std::function<bool(sqlite3*)>& answer) {
    Use();
    const Clock::time_point end = Clock::now() + wait;
    Clock::duration heldPause = Clock::duration::zero();
    for (;;) {
        std::unique_lock<std::mutex> hold(mutex_, std::defer_lock);
        const auto left = std::chrono::duration_cast<milliseconds>(end - Clock::now());
        CatchUpResult caught = CatchUpResult::Behind;
        if (TryLockFor(hold, std::max(left, milliseconds(1)))) {
            if (state_ == State::Unusable) {
                return false;
            }
            if (state_ == State::Current) {
                StoreConnection store(OpenToRead());
                const ReadTransaction transaction(store.Handle());
                caught =
                    CatchUp(store.Handle(), transaction, AnswerRowLimit, Clock::time_point::max());
                if (Caught(caught)) {
                    return answer(store.Handle());
                }
            }
        }
        if (Clock::now() >= end || (!IsReading() && !IsCurrent())) {
            return false;
        }
        if (hold.owns_lock()) {
            hold.unlock();
        }
        heldPause = caught == CatchUpResult::Held
                        ? std::min<Clock::duration>(
                              std::max<Clock::duration>(AnswerRetry, 2 * heldPause), pace_.pageLook)
                        : Clock::duration::zero();
        std::this_thread::sleep_for(std::min<Clock::duration>(
            std::max<Clock::duration>(heldPause, AnswerRetry), end - Clock::now()));
    }
}

bool RunIndex::IsCurrent() const {
    return shownState_.load(std::memory_order_acquire) == State::Current;
}

bool RunIndex::IsUsable() const {
    return IsReading() || IsCurrent();
}

std::optional<std::vector<std::optional<bool>>> RunIndex::PeriodsHoldingRuns(
    const std::vector<Period>& periods, std::chrono::milliseconds wait) {
    std::vector<std::optional<bool>> holds(periods.size());
    const bool answered = WithCurrent(wait, [&](sqlite3* connection) {
        const std::vector<std::optional<PeriodBounds>> bounds =
            ReadPeriodBounds(connection, periods);
        for (std::size_t i = 0; i < periods.size(); ++i) {
            if (bounds[i]) {
                holds[i] = runs_->HoldsRun(connection, bounds[i]->start, bounds[i]->end,
                                           ConditionOf(RangeFilterOf(bounds[i]->days)));
            }
        }
        return true;
    });
    return answered ? std::optional<std::vector<std::optional<bool>>>(holds) : std::nullopt;
}

bool RunIndex::ReadWindowRows(const JulianDays& days,
                              const std::function<bool(sqlite3*, const std::string&)>& read,
                              std::chrono::milliseconds wait) {
    return WithCurrent(wait, [&](sqlite3* connection) {
        StoreStatement values(connection, "SELECT " + days.start + "," + days.end + ";");
        if (!values.Step()) {
            return false;
        }
        const std::optional<std::vector<std::int64_t>> candidates = runs_->WindowCandidates(
            sqlite3_column_double(values.Handle(), 0), sqlite3_column_double(values.Handle(), 1));
        if (!candidates) {
            return false;
        }
        return read(connection, candidates->empty() ? "" : runs_->RowIdList(*candidates));
    });
}

bool RunIndex::ReadPeriodTallies(
    const std::vector<Period>& periods,
    const std::function<bool(sqlite3*, const std::vector<std::optional<PeriodBounds>>&,
                             const std::vector<IndexedRuns::PeriodTally>&,
                             const std::vector<std::string>&)>& read,
    std::chrono::milliseconds wait) {
    return WithCurrent(wait, [&](sqlite3* connection) {
        const std::vector<std::optional<PeriodBounds>> bounds =
            ReadPeriodBounds(connection, periods);
        std::vector<IndexedRuns::PeriodTally> tallies(periods.size());
        std::vector<std::string> rows(periods.size());
        for (std::size_t i = 0; i < periods.size(); ++i) {
            if (!bounds[i]) {
                continue;
            }
            std::optional<IndexedRuns::PeriodTally> tally = runs_->TallyOfPeriod(
                bounds[i]->start, bounds[i]->end, bounds[i]->from, bounds[i]->to);
            if (!tally) {
                return false;
            }
            rows[i] = tally->engineRows.empty() ? "" : runs_->RowIdList(tally->engineRows);
            tallies[i] = std::move(*tally);
        }
        return read(connection, bounds, tallies, rows);
    });
}

bool RunIndex::ReadTotalOfCrc(
    std::uint32_t crc, const std::function<bool(sqlite3*, std::int64_t, const std::string&)>& read,
    std::chrono::milliseconds wait) {
    return WithCurrent(wait, [&](sqlite3* connection) {
        const std::optional<IndexedRuns::CrcTotal> total = runs_->TotalOfCrc(crc);
        if (!total) {
            return false;
        }
        return read(connection, total->seconds,
                    total->engineRows.empty() ? "" : runs_->RowIdList(total->engineRows));
    });
}

RunIndex::Figures RunIndex::Measure() {
    const std::lock_guard<std::mutex> hold(mutex_);
    Figures figures;
    figures.current = state_ == State::Current;
    figures.runs = runs_ ? runs_->Count() : 0;
    {
        const std::lock_guard<std::mutex> watching(watchMutex_);
        figures.memoryBytes = (runs_ ? runs_->MemoryBytes() : 0) + watch_.MemoryBytes();
    }
    figures.longestHoldMs = longestHoldMs_;
    figures.heldMs = heldMs_;
    figures.reads = reads_.load();
    return figures;
}
