#include "CommandTesting.h"

#include "VXQuery/app/LoadCompletion.h"
#include "VXQuery/app/QueryCommand.h"

#include <utility>

namespace {

Time FixedClock() {
    return At("2013-04-29 14:03:07");
}

}  // namespace

RecordingFrame::~RecordingFrame() {
    JoinWorkers();
}

bool RecordingFrame::SetStatusText(const std::string& text) {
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

void RecordingFrame::PostToInterface(std::function<void(FramePort&)> work) {
    std::lock_guard<std::mutex> hold(lock_);
    posted_.push_back(std::move(work));
}

void RecordingFrame::ResetDateBoxList() {
    ++listResets;
    dateBoxList.clear();
    dateBoxText.clear();
    dateBoxFigures.reset();
}

void RecordingFrame::SetDateBoxFigures(const std::vector<PeriodCount>& figures) {
    figuresMatchedList = figuresMatchedList && figures.size() == dateBoxList.size();
    dateBoxFigures = figures;
}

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

void RecordingFrame::SetDetailsScrollSize(const PixelSize& size) {
    detailsScrollSizes.push_back(std::to_string(size.cx) + " x " + std::to_string(size.cy));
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
    return std::exchange(completions_, {});
}

std::vector<std::function<void(FramePort&)>> RecordingFrame::TakePostedWork() {
    std::lock_guard<std::mutex> hold(lock_);
    return std::exchange(posted_, {});
}

void RecordingFrame::RunDeferredWorker() {
    ASSERT_FALSE(deferred_.empty()) << "no worker waits";
    const std::function<void()> work = std::move(deferred_.front());
    deferred_.pop_front();
    work();
}

void RecordingFrame::JoinWorkers() {
    for (std::thread& thread : threads_) {
        thread.join();
    }
    threads_.clear();
}

void CommandTest::SetUp() {
    StoreTest::SetUp();
    SetLocalClockForTesting(FixedClock);
}

void CommandTest::TearDown() {
    frame.JoinWorkers();
    SetLocalClockForTesting(nullptr);
}

void CommandTest::DeliverCompletions() {
    for (const bool afterNavigation : frame.TakeCompletions()) {
        LoadCompleted(context, afterNavigation);
    }
    for (const auto& work : frame.TakePostedWork()) {
        work(frame);
    }
}

void CommandTest::Query(const std::string& text) {
    frame.dateBoxText = text;
    RunQuery(context);
}

std::string CommandTest::Shown() const {
    return SimpleText(state.timeline.window.start) + " - " + SimpleText(state.timeline.window.end);
}
