#include "SlowServers.h"
#include "VXQuery/inspect/NetworkInspection.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = NetworkInspection::Clock;

// One server that does not answer holds up neither the caller beyond its deadline nor the paths
// of another server; its paths are asked in turn, so only one call waits on it.
TEST(NetworkInspection, TheCallerWaitsUntilItsDeadlineAndAnotherServerStillAnswers) {
    SlowServers inspector;
    const std::string live = "\\\\live\\tools\\edit.exe";
    const std::string liveToo = "\\\\LIVE\\tools\\view.exe";
    const std::vector<std::string> paths = {"\\\\dead\\tools\\a.exe", live,
                                            "\\\\dead\\tools\\b.exe", liveToo, live};
    const Clock::time_point start = Clock::now();
    std::map<std::string, ExecutableFacts> answers;
    {
        NetworkInspection inspection(paths, inspector);
        answers = inspection.AnswersBy(start + 300ms);
    }
    const Clock::duration waited = Clock::now() - start;
    EXPECT_GE(waited, 300ms);
    EXPECT_LT(waited, 1500ms);

    ASSERT_EQ(answers.size(), 2u);
    const ExecutableFacts& facts = answers.at(live);
    EXPECT_TRUE(facts.exists);
    EXPECT_NE(facts.icon, nullptr);
    EXPECT_EQ(facts.product, "Product of " + live);
    EXPECT_EQ(facts.binaryKind, "64 bit executable");
    EXPECT_EQ(answers.count(liveToo), 1u);
    EXPECT_EQ(inspector.Waiting(), 1);
    EXPECT_EQ(SlowServers::liveIcons, 2);

    // The late answer is dropped and its icon destroyed; the abandoned thread asks no more.
    inspector.Release();
    EXPECT_TRUE(
        Eventually([&] { return inspector.Answered() == 3 && SlowServers::liveIcons == 2; }));
    answers.clear();
    EXPECT_EQ(SlowServers::liveIcons, 0);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(inspector.Waiting(), 1);
    EXPECT_EQ(inspector.Answered(), 3);
}

TEST(NetworkInspection, AnswersAllInBeforeTheDeadlineEndTheWait) {
    SlowServers inspector;
    const Clock::time_point start = Clock::now();
    NetworkInspection inspection({"\\\\one\\tools\\a.exe", "\\\\two\\tools\\b.exe"}, inspector);
    EXPECT_EQ(inspection.AnswersBy(start + 10s).size(), 2u);
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_TRUE(NetworkInspection({}, inspector).AnswersBy(start + 10s).empty());
    EXPECT_LT(Clock::now() - start, 5s);
}

}  // namespace
