#include "CommandTesting.h"
#include "VXQuery/timeline/DetailsPaintPlan.h"
#include "VXQuery/app/LoadCompletion.h"
#include "VXQuery/app/Navigation.h"
#include "VXQuery/app/QueryCommand.h"
#include "VXQuery/app/ViewProcess.h"
#include "VXQuery/timeline/TimelinePaintPlan.h"
#include "VXQuery/timeline/TimelineView.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <chrono>

namespace {

// Answers every question the same way and keeps no record, so that the worker and the interface
// thread may both ask it at once, as they ask the platform's inspector.
class SteadyInspector : public ExecutableInspector {
  public:
    bool Exists(const std::string&) override { return true; }
    IconHandle IconOf(const std::string&) override { return FakeIcon(1); }
    void ReadProductAndDescription(const std::string&, std::string& product,
                                   std::string& description) override {
        product = "Editor";
        description = "Text editor";
    }
    std::string BinaryKindText(const std::string&) override { return "64 bit executable"; }
};

class SteadyMeasurer : public TextMeasurer {
  public:
    Rect Measure(const std::string&, const Rect&) override { return Rect{0, 0, 300, 84}; }
};

// Runs of two executables from 10:00 to 12:00, two at a time; before and after them the store is
// empty, so paging runs into the "No processes" box at either end and turns back.
class HandOverTest : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        StoreBuilder store(TestStorePath());
        store.AddUser("HOST\\alice");
        store.AddPath("C:\\Tools\\edit.exe");
        store.AddPath("C:\\Tools\\view.exe");
        const Time first = At("2013-04-29 10:00:00");
        for (int id = 1; id <= 40; ++id) {
            const Time start = first + boost::posix_time::minutes(3 * id);
            const std::string from = IsoText(start);
            const std::string to = IsoText(start + boost::posix_time::minutes(4));
            store.AddRun({id, from.c_str(), to.c_str(), 1 + id % 2, 1, 7});
        }
    }
    SteadyInspector steady;
    CommandContext threaded{state, frame, frame, steady};
};

// The worker pages on a real thread while this thread, as the interface thread would, paints,
// hit-tests, opens the details and takes the completions, some of them only after the next load
// has begun. ThreadSanitizer watches every access to the model.
TEST_F(HandOverTest, PagingWhileTheInterfaceReadsTheModel) {
    frame.workerStart = WorkerStart::Thread;
    frame.Show(JumpToTypedTime(threaded, "2013-04-29 10:00"));
    DetailsPanel panel;
    SteadyMeasurer measurer;
    const int pages = 100;
    int paged = 0;
    bool forward = true;
    std::size_t boxes = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    for (int round = 0; paged < pages || state.LoadUnderWay(); ++round) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the loads stopped";
        const bool completionsFirst = round % 2 == 0;
        if (completionsFirst) {
            DeliverCompletions();
        }
        PlanTimelinePaint(state.timeline);
        PlanDetailsPaint(panel, state.timeline, measurer);
        SelectBarAt(state.timeline, {(round * 37) % 1200, 1 + round % 80}, {0, 0});
        frame.Show(ViewProcess(threaded, panel));
        if (paged < pages && !state.LoadUnderWay()) {
            if (frame.Messages().size() > boxes) {
                boxes = frame.Messages().size();
                forward = !forward;
            }
            frame.Show(forward ? Right(threaded) : Left(threaded));
            ++paged;
        }
        if (!completionsFirst) {
            DeliverCompletions();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    frame.JoinWorkers();
    EXPECT_GE(boxes, 4u);
    EXPECT_TRUE(state.timeline.IsReady());
    EXPECT_TRUE(TraceLines().empty());
}

}  // namespace
