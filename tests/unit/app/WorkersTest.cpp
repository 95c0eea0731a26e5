#include "CommandTesting.h"
#include "VXQuery/app/Navigation.h"
#include "VXQuery/app/QueryCommand.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

using Strings = std::vector<std::string>;

const std::string Editor = "C:\\Tools\\edit.exe";

// An inspector whose icon reader fails with an exception, as a broken reader or a full heap would.
class BrokenInspector : public FakeInspector {
  public:
    IconHandle IconOf(const std::string&) override {
        throw std::runtime_error("icon reader broke");
    }
};

class WorkersTest : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        StoreBuilder store(TestStorePath());
        store.AddPath(Editor);
        store.AddRun({1, "2013-04-29 12:05:00", "2013-04-29 12:10:00"});
        store.AddRun({2, "2013-04-29 12:25:00", "2013-04-29 12:30:00"});
        inspector.files[Editor] = {};
        broken.files[Editor] = {};
    }

    // The lock is free, ready is clear, no load is marked and nothing was posted.
    void ExpectLeftBehindClean() {
        ASSERT_TRUE(state.workerLock.try_lock());
        state.workerLock.unlock();
        EXPECT_FALSE(state.timeline.IsReady());
        EXPECT_FALSE(state.LoadUnderWay());
        EXPECT_TRUE(frame.TakeCompletions().empty());
    }

    BrokenInspector broken;
    CommandContext breaking{state, frame, frame, broken};
};

TEST_F(WorkersTest, ExceptionInAWorkerIsReportedAndReleasesEverything) {
    frame.workerStart = WorkerStart::Thread;
    frame.Show(JumpToTypedTime(breaking, "2013-04-29 12:00"));
    frame.JoinWorkers();
    ExpectLeftBehindClean();

    frame.Show(JumpToTypedTime(context, "2013-04-29 12:00"));
    frame.JoinWorkers();
    ASSERT_TRUE(state.timeline.IsReady());
    frame.TakeCompletions();
    frame.Show(Right(breaking));
    frame.JoinWorkers();
    ExpectLeftBehindClean();
    EXPECT_EQ(TraceMessages(), Strings(2, "Control icon reader broke"));

    frame.Show(JumpToTypedTime(context, "2013-04-29 12:20"));
    frame.JoinWorkers();
    EXPECT_TRUE(state.timeline.IsReady());
    EXPECT_EQ(state.timeline.layout.bars.count(2), 1u);
}

// The recorder's write lock is held when the load begins and let go a moment later.
TEST_F(WorkersTest, LoadMeetingAWriterWaitsForIt) {
    frame.Show(JumpToTypedTime(context, "2013-04-29 12:00"));
    const auto unlocked = state.timeline.layout.bars;
    ASSERT_EQ(unlocked.size(), 1u);
    state.timeline.layout.bars.clear();

    StoreBuilder recorder(TestStorePath());
    recorder.Execute("BEGIN EXCLUSIVE;");
    std::thread letGo([&recorder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        recorder.Execute("COMMIT;");
    });
    frame.Show(JumpToTypedTime(context, "2013-04-29 12:00"));
    letGo.join();

    EXPECT_EQ(state.timeline.layout.bars, unlocked);
    EXPECT_EQ(frame.StatusTexts().back(), "Queried at 2013-Apr-29 14:03:07");
    EXPECT_TRUE(TraceLines().empty());
}

// Exit while a worker waits in a call to the frame, as when the user closes the program during a
// load. The state the worker uses must outlive the exit's destructors: the worker goes on only
// after they have run, from a handler registered before that state came to be.
struct ExitDuringLoad {
    RecordingFrame frame;
    FakeInspector inspector;
    std::mutex lock;
    std::condition_variable changed;
    bool waiting = false;
    bool exiting = false;
};
ExitDuringLoad* exitDuringLoad = nullptr;

void LetTheWorkerFinish() {
    {
        std::lock_guard<std::mutex> hold(exitDuringLoad->lock);
        exitDuringLoad->exiting = true;
    }
    exitDuringLoad->changed.notify_all();
    for (int wait = 0; wait < 500 && TheViewer().LoadUnderWay(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (TheViewer().LoadUnderWay()) {
        std::_Exit(3);
    }
    std::fputs("the worker finished\n", stderr);
}

// Loads noon, then starts the load that waits at waitsAt (a status text or a box's caption) and
// exits with 1 while it waits.
void ExitWhileAWorkerWaitsAt(const std::string& waitsAt,
                             FrameUpdate (*command)(const CommandContext&)) {
    exitDuringLoad = new ExitDuringLoad;
    std::atexit(LetTheWorkerFinish);
    RecordingFrame& frame = exitDuringLoad->frame;
    const CommandContext viewer{TheViewer(), frame, frame, exitDuringLoad->inspector};
    frame.Show(JumpToTypedTime(viewer, "2013-04-29 12:00"));
    frame.workerStart = WorkerStart::Detached;
    frame.beforeWorkerCall = [waitsAt](const std::string& text) {
        if (text != waitsAt) {
            return;
        }
        std::unique_lock<std::mutex> hold(exitDuringLoad->lock);
        exitDuringLoad->waiting = true;
        exitDuringLoad->changed.notify_all();
        exitDuringLoad->changed.wait(hold, [] { return exitDuringLoad->exiting; });
    };
    frame.Show(command(viewer));
    {
        std::unique_lock<std::mutex> hold(exitDuringLoad->lock);
        exitDuringLoad->changed.wait(hold, [] { return exitDuringLoad->waiting; });
    }
    std::exit(1);
}

FrameUpdate JumpPastNoon(const CommandContext& context) {
    return JumpToTypedTime(context, "2013-04-29 12:20");
}

TEST_F(WorkersTest, ExitWhileAWorkerRunsStillEndsWithOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWhileAWorkerWaitsAt("Working...", JumpPastNoon), testing::ExitedWithCode(1),
                "the worker finished");
    EXPECT_EXIT(ExitWhileAWorkerWaitsAt("No processes", Left), testing::ExitedWithCode(1),
                "the worker finished");
}

}  // namespace
