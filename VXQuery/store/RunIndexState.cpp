// The run index's states and the reads between them: the first reading in steps, the catch-up with
// the recorder's writes (the upkeep's, and every answer's own), the check of what the page look
// found, and giving up on a store.
#include "RunIndexState.h"

#include "vxshared/TraceLog.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// New rows an answer reads itself before it answers; more are left to the upkeep's steps.
constexpr std::size_t AnswerRowLimit = 20000;

const char Module[] = "Control";

void Report(const std::string& why) {
    WriteTrace("The run index cannot hold the store: " + why, __LINE__, Module);
}

std::optional<FileState> LogState(const Store& store) {
    return StateOfFile(store.path + "-wal");
}

std::optional<FileIdentity> IdentityOf(const std::optional<FileState>& file) {
    return file ? std::optional<FileIdentity>(file->identity) : std::nullopt;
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

// What a step comes to after a read that left the index not current.
StepProgress ProgressOf(ReadEnd end) {
    switch (end) {
        case ReadEnd::Behind:
            return StepProgress::More;
        case ReadEnd::Held:
            return StepProgress::Held;
        default:
            return StepProgress::Done;
    }
}

}  // namespace

RunIndexState::RunIndexState(Store store, std::function<void()> wake)
    : store_(std::move(store)), wake_(std::move(wake)) {}

sqlite3* RunIndexState::OpenToRead() {
    ++reads_;
    return OpenStoreForReading(store_);
}

void RunIndexState::SetState(State state) {
    state_ = state;
    shownState_.store(state, std::memory_order_release);
}

void RunIndexState::StartUsing() {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (state_ == State::Unused) {
        SetState(State::Reading);
    }
}

// The page look comes first, so that every page that changes from here on is looked at again,
// whether the read below has already passed it or not.
void RunIndexState::StartReading() {
    changes_.Restart(store_.path);
    storeSeen_ = StateOfFile(store_.path);
    logSeen_ = LogState(store_);
}

void RunIndexState::ReadAnew() {
    SetState(State::Reading);
    runs_.reset();
    changes_.Clear();
    wake_();
}

// One read transaction of at most budget, the next rows in rowid order; the runs are sorted once
// the last is read, with the store no longer held. Done once the whole table is read, or the index
// has found it cannot hold it.
StepProgress RunIndexState::ReadStep(Clock::duration budget) {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (state_ != State::Reading) {
        return StepProgress::Done;
    }
    if (!runs_) {
        StartReading();
    }
    const ReadEnd end = ReadRows(budget);
    switch (end) {
        case ReadEnd::Done:
            runs_->Finish();
            SetState(State::Current);
            return StepProgress::Done;
        case ReadEnd::Overflow:
            Abandon(runs_->TooLarge());
            return StepProgress::Done;
        case ReadEnd::Damaged:
            // A damaged page or a missing column: the literal statements meet it and report it.
            Abandon(false);
            return StepProgress::Done;
        default:
            return ProgressOf(end);
    }
}

// The first read of a store also finds how its Process table is read and which file it is; a
// store whose schema changed meanwhile is read from its first row again.
ReadEnd RunIndexState::ReadRows(Clock::duration budget) {
    StoreConnection store(OpenToRead());
    if (store.Handle() == nullptr) {
        return ReadEnd::Damaged;
    }
    const HoldTimer timer(longestHoldMs_, heldMs_);
    const ReadTransaction transaction(store.Handle());
    if (!transaction.Begun()) {
        return ReadEnd::Held;
    }
    const long long version = SchemaVersion(store.Handle());
    if (version < 0 && HeldByWriter(sqlite3_errcode(store.Handle()))) {
        return ReadEnd::Held;
    }
    if (!runs_) {
        const std::optional<ProcessLayout> layout = ReadProcessLayout(store.Handle());
        if (!layout && HeldByWriter(sqlite3_errcode(store.Handle()))) {
            return ReadEnd::Held;
        }
        const std::optional<FileState> file = StateOfFile(store_.path);
        schemaVersion_ = version;
        identity_ = IdentityOf(file);
        if (!layout || !file) {
            return ReadEnd::Damaged;
        }
        runs_.emplace(*layout);
    } else if (version != schemaVersion_) {
        runs_.reset();
        return ReadEnd::Behind;
    }
    const Clock::time_point end =
        budget == Clock::duration::max() ? Clock::time_point::max() : Clock::now() + budget;
    return ReadRowsAfter(store.Handle(), *runs_, SIZE_MAX, end);
}

// The index's lock is held. The literal statements answer from here on. A store the index does
// not hold for its shape (too many runs without an end, or without times it can place) is the
// store's own matter; a store too large for the memory the index may take is reported once.
void RunIndexState::Abandon(bool tooLarge) {
    runs_.reset();
    changes_.Clear();
    SetState(State::Unusable);
    if (tooLarge) {
        Report("more runs than it may hold");
    }
}

void RunIndexState::Stop(const std::string& why) {
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        Abandon(false);
    }
    Report(why);
}

// A store the index could not hold is read again once it is another file, or its schema changed.
void RunIndexState::RetryIfReplaced() {
    const std::optional<FileState> file = StateOfFile(store_.path);
    StoreConnection store(OpenToRead());
    const long long version = store.Handle() != nullptr ? SchemaVersion(store.Handle()) : -1;
    const std::lock_guard<std::mutex> hold(mutex_);
    if (state_ == State::Unusable && !disabled_ &&
        (IdentityOf(file) != identity_ || version != schemaVersion_)) {
        ReadAnew();
    }
}

// The recorder's writes since the last read, as the recorder makes them: new rows beyond the
// highest rowid read, and the runs read without an end read again, in the read transaction just
// begun on connection. Anything else shows as a change of the schema or of the file (a store that
// cannot be opened is read anew, which finds what took its place, if anything), or else is left
// to the page look.
ReadEnd RunIndexState::CatchUp(sqlite3* connection, const ReadTransaction& transaction,
                               std::size_t rowLimit, Clock::time_point deadline) {
    if (connection == nullptr) {
        return ReadEnd::Stale;
    }
    if (!transaction.Begun()) {
        return ReadEnd::Held;
    }
    const std::optional<FileState> file = StateOfFile(store_.path);
    const long long version = SchemaVersion(connection);
    if (version < 0 && HeldByWriter(sqlite3_errcode(connection))) {
        return ReadEnd::Held;
    }
    if (version != schemaVersion_ || !file || file->identity != *identity_) {
        return ReadEnd::Stale;
    }
    const ReadEnd added = ReadRowsAfter(connection, *runs_, rowLimit, deadline);
    return added == ReadEnd::Done ? RereadOpenRuns(connection, *runs_) : added;
}

// Acts on what a catch-up found, the index's lock held; whether the index is current. A store the
// index cannot read whole is left to the literal statements, which meet the damage and report it.
bool RunIndexState::Caught(ReadEnd end) {
    switch (end) {
        case ReadEnd::Done:
            return true;
        case ReadEnd::Behind:
            wake_();
            return false;
        case ReadEnd::Held:
            return false;
        case ReadEnd::Stale:
            ReadAnew();
            return false;
        case ReadEnd::Overflow:
            Abandon(runs_->TooLarge());
            return false;
        case ReadEnd::Damaged:
            Abandon(false);
            return false;
    }
    return false;
}

// Looks only when vx.db or its log changed since the last catch-up: an idle store costs a look
// at the files' sizes and times.
StepProgress RunIndexState::CatchUpIfChanged() {
    const std::optional<FileState> store = StateOfFile(store_.path);
    const std::optional<FileState> log = LogState(store_);
    const std::lock_guard<std::mutex> hold(mutex_);
    if (state_ != State::Current || (store == storeSeen_ && log == logSeen_)) {
        return StepProgress::Done;
    }
    StoreConnection connection(OpenToRead());
    const HoldTimer timer(longestHoldMs_, heldMs_);
    const ReadTransaction transaction(connection.Handle());
    const ReadEnd caught =
        CatchUp(connection.Handle(), transaction, SIZE_MAX, Clock::now() + StepLength);
    if (!Caught(caught)) {
        return ProgressOf(caught);
    }
    storeSeen_ = store;
    logSeen_ = log;
    return StepProgress::Done;
}

void RunIndexState::LookAtPages() {
    std::optional<std::vector<RowIdRange>> changed = changes_.Look(store_.path);
    const std::lock_guard<std::mutex> hold(mutex_);
    if (state_ != State::Current) {
        return;
    }
    if (!changed) {
        ReadAnew();
        return;
    }
    changes_.Add(std::move(*changed));
}

// Checks the next few blocks of what the look found, in one read transaction, once the index has
// caught up in it. Done when nothing is left to check, or the index no longer holds the store.
StepProgress RunIndexState::CheckPending() {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (state_ != State::Current || changes_.Empty()) {
        return StepProgress::Done;
    }
    StoreConnection store(OpenToRead());
    const HoldTimer timer(longestHoldMs_, heldMs_);
    const ReadTransaction transaction(store.Handle());
    const ReadEnd caught =
        CatchUp(store.Handle(), transaction, SIZE_MAX, Clock::now() + StepLength);
    if (!Caught(caught)) {
        return ProgressOf(caught);
    }
    const ReadEnd checked = changes_.CheckNext(store.Handle(), *runs_);
    if (checked != ReadEnd::Behind) {
        Caught(checked);
    }
    return ProgressOf(checked);
}

RunIndexState::AnswerTry RunIndexState::TryAnswer(
    milliseconds lockWait, const std::function<bool(const RunSnapshot&)>& answer) {
    std::unique_lock<std::mutex> hold(mutex_, std::defer_lock);
    if (!TryLockFor(hold, lockWait)) {
        return AnswerTry::NotYet;
    }
    if (state_ == State::Unusable) {
        return AnswerTry::Refused;
    }
    if (state_ != State::Current) {
        return AnswerTry::NotYet;
    }
    StoreConnection store(OpenToRead());
    const ReadTransaction transaction(store.Handle());
    const ReadEnd caught =
        CatchUp(store.Handle(), transaction, AnswerRowLimit, Clock::time_point::max());
    if (!Caught(caught)) {
        return caught == ReadEnd::Held ? AnswerTry::Held : AnswerTry::NotYet;
    }
    return answer(RunSnapshot{*runs_, store.Handle()}) ? AnswerTry::Answered : AnswerTry::Refused;
}

bool RunIndexState::Forget() {
    const std::lock_guard<std::mutex> hold(mutex_);
    if (disabled_) {
        return false;
    }
    SetState(State::Reading);
    runs_.reset();
    return true;
}

void RunIndexState::Disable() {
    const std::lock_guard<std::mutex> hold(mutex_);
    runs_.reset();
    disabled_ = true;
    SetState(State::Unusable);
}

IndexFigures RunIndexState::Measure() {
    const std::lock_guard<std::mutex> hold(mutex_);
    IndexFigures figures;
    figures.current = state_ == State::Current;
    figures.runs = runs_ ? runs_->Count() : 0;
    figures.memoryBytes = (runs_ ? runs_->MemoryBytes() : 0) + changes_.MemoryBytes();
    figures.longestHoldMs = longestHoldMs_;
    figures.heldMs = heldMs_;
    figures.reads = reads_.load();
    return figures;
}
