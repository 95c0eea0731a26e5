// Work in the background: what it throws is traced and shown as its failure, its mark is let go
// however it ends, and an answer a later request made stale never reaches the frame.
#include "CommandTesting.h"
#include "VXQuery/app/Background.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Strings = std::vector<std::string>;

class BackgroundTest : public CommandTest {};

// The same throwing work runs once inline and once with a worker that cannot start.
// RunInBackground answers whether it started, and the mark is free after both. Only the thrown
// failure reaches the status bar and the trace; the failed start adds nothing.
TEST_F(BackgroundTest, AFailureIsTracedShownAndLetsGoOfItsMark) {
    OneAtATime held;
    for (const WorkerStart start : {WorkerStart::Inline, WorkerStart::Failing}) {
        frame.workerStart = start;
        // If a round failed to let go of the mark, this Take would fail on the next round.
        ASSERT_TRUE(held.Take());
        BackgroundWork work;
        work.run = [](const WorkerContext&) { throw std::runtime_error("broke"); };
        work.failureStatus = "Could not work.";
        work.held = &held;
        EXPECT_EQ(RunInBackground(context, std::move(work)), start == WorkerStart::Inline);
        EXPECT_FALSE(held.Busy());
    }
    EXPECT_EQ(frame.StatusTexts(), Strings{"Could not work."});
    EXPECT_EQ(TraceMessages(), Strings{"Control broke"});
}

// The second AskFor supersedes the first claim, so "first" is never shown.
TEST_F(BackgroundTest, OnlyTheAnswerAskedForLastIsShown) {
    Wanted wanted;
    const auto answer = [](const Claim& claim, const std::string& item) {
        return [claim, item](const WorkerContext& worker) {
            PostAnswer(worker, claim, [item](const CommandContext&) {
                FrameUpdate shown;
                shown.dateBoxItems = {item};
                return shown;
            });
        };
    };
    const Claim first = AskFor(wanted);
    ASSERT_TRUE(RunInBackground(context, answer(first, "first")));
    ASSERT_TRUE(RunInBackground(context, answer(AskFor(wanted), "second")));
    // A default Claim belongs to no request, so its answer is always shown.
    ASSERT_TRUE(RunInBackground(context, answer(Claim{}, "unclaimed")));
    DeliverCompletions();
    EXPECT_EQ(frame.dateBoxList, (Strings{"second", "unclaimed"}));
    EXPECT_FALSE(wanted.Asked());

    ASSERT_TRUE(RunInBackground(context, answer(AskFor(wanted), "dropped")));
    // Dropping makes the pending answer stale even though no later request came.
    wanted.Drop();
    DeliverCompletions();
    EXPECT_EQ(frame.dateBoxList, (Strings{"second", "unclaimed"}));
}

}  // namespace
