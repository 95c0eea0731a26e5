/*
 * Implements the recording fake frame and the command fixture. Calls that workers may make, such
 * as status texts, message boxes, load completions and posted work, are stored under one mutex.
 * They are read back as copies or taken and cleared. Show and the plain fields have no lock.
 * DeliverCompletions plays the frame's message loop: it feeds taken completions to LoadCompleted
 * and runs posted work, passing each update to Show. The fixture starts with no store or trace and
 * a fixed clock. On teardown it joins threaded workers and then restores the clock.
 */
#include "CommandTesting.h"

#include "VXQuery/app/LoadCompletion.h"
#include "VXQuery/app/QueryCommand.h"

#include <utility>

namespace {

Time FixedClock() {
    return At("2013-04-29 14:03:07");
}

}  // namespace

// Joins the Thread workers so none outlives the frame's members; Detached ones are never joined.
RecordingFrame::~RecordingFrame() {
    JoinWorkers();
}

bool RecordingFrame::SetStatusText(const std::string& text) {
    // The hook runs before the lock is taken, so a test can hold it back without blocking the
    // other recorders.
    if (beforeWorkerCall) {
        beforeWorkerCall(text);
    }
    std::lock_guard<std::mutex> hold(lock_);
    statusTexts_.push_back(text);
    return true;
}

void RecordingFrame::ShowMessage(const std::string& text, const std::string& caption) {
    if (beforeWorkerCall) {
        beforeWorkerCall(caption);
    }
    std::lock_guard<std::mutex> hold(lock_);
    messages_.push_back(caption + ": " + text);
}

void RecordingFrame::PostLoadCompleted(bool afterNavigation) {
    std::lock_guard<std::mutex> hold(lock_);
    completions_.push_back(afterNavigation);
}

void RecordingFrame::PostToInterface(std::function<FrameUpdate(FramePort&)> work) {
    std::lock_guard<std::mutex> hold(lock_);
    posted_.push_back(std::move(work));
}

// The date box as the combo box keeps it; the views' changes as a list of what was asked.
void RecordingFrame::Show(const FrameUpdate& shown) {
    // A reset empties the list, the text and the figures together.
    if (shown.resetDateBoxList) {
        ++listResets;
        dateBoxList.clear();
        dateBoxText.clear();
        dateBoxFigures.reset();
    }
    dateBoxList.insert(dateBoxList.end(), shown.dateBoxItems.begin(), shown.dateBoxItems.end());
    if (shown.dateBoxFigures) {
        // Once figures arrive while the list holds a different number of items, this stays false.
        figuresMatchedList =
            figuresMatchedList && shown.dateBoxFigures->size() == dateBoxList.size();
        dateBoxFigures = shown.dateBoxFigures;
    }
    // An update without text leaves the box's text as it was.
    dateBoxText = shown.dateBoxText.value_or(dateBoxText);
    splitterPlacements += shown.placeSplitter ? 1 : 0;
    if (shown.timelineHeight) {
        scrollHeights.push_back(*shown.timelineHeight);
    }
    if (shown.revealBar) {
        scrolledTo.push_back(*shown.revealBar);
    }
    invalidations += shown.repaintViews ? 1 : 0;
    if (const std::optional<PixelSize>& size = shown.detailsScrollSize) {
        detailsScrollSizes.push_back(std::to_string(size->cx) + " x " + std::to_string(size->cy));
    }
    // Only a set value replaces the last one; an update that leaves it unset keeps it.
    onlyMatchingChecked =
        shown.onlyMatchingChecked ? shown.onlyMatchingChecked : onlyMatchingChecked;
}

// Each mode but Failing counts the worker as started; Failing returns before the count.
bool RecordingFrame::StartWorker(std::function<void()> work) {
    switch (workerStart) {
        case WorkerStart::Inline:
            work();
            break;
        case WorkerStart::Thread:
            threads_.emplace_back(std::move(work));
            break;
        case WorkerStart::Deferred:
            deferred_.push_back(std::move(work));
            break;
        case WorkerStart::Detached:
            std::thread(std::move(work)).detach();
            break;
        case WorkerStart::Failing:
            return false;
    }
    ++workersStarted_;
    return true;
}

bool RecordingFrame::ShellOpen(const std::string& file, const std::string& parameters) {
    shellOpens.push_back(file + " | " + parameters);
    return shellSucceeds;
}

std::vector<std::string> RecordingFrame::StatusTexts() {
    std::lock_guard<std::mutex> hold(lock_);
    return statusTexts_;
}

std::vector<std::string> RecordingFrame::Messages() {
    std::lock_guard<std::mutex> hold(lock_);
    return messages_;
}

std::vector<bool> RecordingFrame::TakeCompletions() {
    std::lock_guard<std::mutex> hold(lock_);
    // std::exchange returns what was queued and leaves the queue empty, so each completion is
    // taken once.
    return std::exchange(completions_, {});
}

std::vector<std::function<FrameUpdate(FramePort&)>> RecordingFrame::TakePostedWork() {
    std::lock_guard<std::mutex> hold(lock_);
    return std::exchange(posted_, {});
}

void RecordingFrame::RunDeferredWorker() {
    // An ASSERT in a void function returns at once, so an empty queue fails the test without
    // running anything.
    ASSERT_FALSE(deferred_.empty()) << "no worker waits";
    const std::function<void()> work = std::move(deferred_.front());
    deferred_.pop_front();
    work();
}

void RecordingFrame::JoinWorkers() {
    for (std::thread& thread : threads_) {
        thread.join();
    }
    // Cleared so that a second call, from TearDown and then the destructor, does not join the same
    // threads again.
    threads_.clear();
}

void CommandTest::SetUp() {
    StoreTest::SetUp();
    // Commands that read the local clock now see 2013-04-29 14:03:07.
    SetLocalClockForTesting(FixedClock);
}

void CommandTest::TearDown() {
    frame.JoinWorkers();
    // Workers are joined before the clock is reset, so none of them reads it afterwards.
    SetLocalClockForTesting(nullptr);
}

void CommandTest::DeliverCompletions() {
    // Completions come first, then posted work, each in the order it was posted.
    for (const bool afterNavigation : frame.TakeCompletions()) {
        frame.Show(LoadCompleted(context, afterNavigation));
    }
    for (const auto& work : frame.TakePostedWork()) {
        frame.Show(work(frame));
    }
}

void CommandTest::Query(const std::string& text) {
    // This is the text the command reads through DateBoxText.
    frame.dateBoxText = text;
    frame.Show(RunQuery(context));
}

std::string CommandTest::Shown() const {
    return SimpleText(state.timeline.window.start) + " - " + SimpleText(state.timeline.window.end);
}
