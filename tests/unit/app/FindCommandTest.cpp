// Find Next and Find Previous against the report tool's find on random stores, where the window of
// each run found loads and what is selected; "Only matching runs" and the loads it keeps.
#include "CommandTesting.h"
#include "VXQuery/app/FindCommand.h"
#include "VXQuery/app/Navigation.h"
#include "support/StoreBuilder.h"
#include "vxreport/ReportRun.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

const char* const Paths[] = {"C:\\Windows\\notepad.exe", "C:\\WINDOWS\\NOTEPAD.EXE",
                             "D:\\Tools\\calc.exe", "D:\\Tools\\Caf\xe9.exe"};

// Runs near a few instants: many begin on the same second, some outlast a window, some have no
// end or no path; their rowids are out of creation order.
void FillRandomStore(unsigned seed) {
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    StoreBuilder store(TestStorePath());
    for (const char* path : Paths) {
        store.AddPath(path);
    }
    store.AddUser("HOST\\someone");
    const char* const anchors[] = {"2013-04-29 12:00:00", "2013-04-29 12:17:00",
                                   "2013-04-30 00:00:00"};
    store.Execute("BEGIN;");
    for (int id = 1; id <= 90; ++id) {
        const std::string creation = store.QueryText(
            std::string("SELECT STRFTIME('%Y-%m-%d %H:%M:%f','") + anchors[pick(3)] + "','" +
            std::to_string(pick(3) == 0 ? 0 : pick(7200) - 3600) + "." +
            std::to_string(pick(2) * 250) + " seconds');");
        const std::string end = store.QueryText("SELECT DATETIME('" + creation + "','+" +
                                                std::to_string(pick(3000)) + " seconds');");
        store.AddRun(RunRow{(id * 37) % 91, creation.c_str(), pick(8) == 0 ? nullptr : end.c_str(),
                            pick(12) == 0 ? 99 : 1 + pick(4), 1, 5});
    }
    store.Execute("COMMIT;");
}

// The IDs the report tool's find gives for text from the store's beginning, earliest first.
std::vector<std::int32_t> ToolFinds(const std::string& text) {
    std::ostringstream out;
    std::ostringstream err;
    RunReport(*ParseCommandLine(
                   {"--store", TestStorePath(), "find", text, "--limit", "1000", "--format", "csv"})
                   .line,
              {out, err, false, false});
    std::vector<std::int32_t> ids;
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        ids.push_back(std::stoi(line.substr(0, line.find(','))));
    }
    return ids;
}

class FindCommandTest : public CommandTest {
  protected:
    // The dialog's "Only matching runs" for text; false when refused.
    bool OnlyRunsOf(const std::optional<std::string>& text) {
        const std::optional<FrameUpdate> shown = ShowOnlyRunsOf(context, text);
        if (shown) {
            frame.Show(*shown);
        }
        return shown.has_value();
    }

    // Runs the posted search and the load it starts, as the message loop would.
    void Settle() {
        for (int round = 0; round < 3; ++round) {
            DeliverCompletions();
        }
    }

    // Next (or Previous) until the status says there are no more; the runs found in turn.
    std::vector<std::int32_t> Walk(const std::string& text, bool backwards) {
        std::vector<std::int32_t> found;
        for (;;) {
            FindRun(context, text, backwards, false);
            Settle();
            if (frame.StatusTexts().back() == "No more runs of \"" + text + "\".") {
                return found;
            }
            found.push_back(state.search.lastFound);
            if (found.size() > 200) {
                ADD_FAILURE() << "the search does not end";
                return found;
            }
        }
    }
};

TEST_F(FindCommandTest, NextAndPreviousGoThroughTheToolsRunsInTurn) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        RemoveStoreAndTrace();
        FillRandomStore(seed);
        for (const std::string text : {"notepad", "CALC", "\xe9.exe", "exe"}) {
            SCOPED_TRACE(text + " seed " + std::to_string(seed));
            state.timeline.selectedProcess = 0;
            state.search.lastFound = 0;
            state.timeline.SetReady(false);
            const std::vector<std::int32_t> expected = ToolFinds(text);
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(Walk(text, false), expected);
            std::vector<std::int32_t> back(expected.rbegin() + 1, expected.rend());
            EXPECT_EQ(Walk(text, true), back);
        }
    }
}

TEST_F(FindCommandTest, TheRunFoundIsSelectedInTheWindowThatBeginsAtItsStart) {
    {
        StoreBuilder store(TestStorePath());
        store.AddPath("C:\\Tools\\edit.exe");
        store.AddPath("C:\\Tools\\other.exe");
        store.AddUser("HOST\\someone");
        store.AddRun(RunRow{1, "2013-04-29 10:00:00.5", "2013-04-29 10:05:00", 2});
        store.AddRun(RunRow{2, "2013-04-29 12:30:00.5", "2013-04-29 12:31:00", 1});
        store.AddRun(RunRow{3, "2013-04-29 13:00:00.5", "2013-04-29 13:01:00", 2});
    }
    Query("2013-04-29 10:00");
    DeliverCompletions();
    FindRun(context, "EDIT", false, false);
    Settle();
    EXPECT_EQ(Shown(), "2013-Apr-29 12:30:00 - 2013-Apr-29 12:50:00");
    EXPECT_EQ(state.timeline.selectedProcess, 2);
    ASSERT_EQ(frame.scrolledTo.size(), 1u);
    EXPECT_EQ(frame.scrolledTo[0], state.timeline.layout.bars.at(2));
    EXPECT_EQ(frame.StatusTexts().back(), "Found edit.exe at 2013-04-29 12:30:00");
    EXPECT_EQ(frame.dateBoxText, "2013-04-29 12:30");

    // Nothing more: the window and the selection stay.
    FindRun(context, "edit", false, false);
    Settle();
    EXPECT_EQ(frame.StatusTexts().back(), "No more runs of \"edit\".");
    EXPECT_EQ(Shown(), "2013-Apr-29 12:30:00 - 2013-Apr-29 12:50:00");
    EXPECT_EQ(state.timeline.selectedProcess, 2);

    // Find Previous goes on from the selection, with the text searched last.
    ASSERT_TRUE(FindAgain(context, true));
    Settle();
    EXPECT_EQ(frame.StatusTexts().back(), "No more runs of \"edit\".");
    Query("2013-04-29 12:55");
    DeliverCompletions();
    state.timeline.selectedProcess = 3;
    ASSERT_TRUE(FindAgain(context, true));
    Settle();
    EXPECT_EQ(state.timeline.selectedProcess, 2);
    EXPECT_EQ(Shown(), "2013-Apr-29 12:30:00 - 2013-Apr-29 12:50:00");
}

TEST_F(FindCommandTest, OnlyMatchingRunsKeepsTheLoadsToTheTextUntilUnchecked) {
    {
        StoreBuilder store(TestStorePath());
        store.AddPath("C:\\Tools\\edit.exe");
        store.AddPath("C:\\Tools\\other.exe");
        store.AddUser("HOST\\someone");
        store.AddRun(RunRow{1, "2013-04-29 12:01:00.5", "2013-04-29 12:05:00", 2});
        store.AddRun(RunRow{2, "2013-04-29 12:02:00.5", "2013-04-29 12:06:00", 1});
        store.AddRun(RunRow{3, "2013-04-29 12:03:00.5", "2013-04-29 12:07:00", 2});
        store.AddRun(RunRow{4, "2013-04-29 12:21:00.5", "2013-04-29 12:22:00", 2});
    }
    Query("2013-04-29 12:00");
    DeliverCompletions();
    ASSERT_EQ(state.timeline.layout.bars.size(), 3u);

    ASSERT_TRUE(OnlyRunsOf(std::string("EDIT")));
    DeliverCompletions();
    EXPECT_EQ(state.timeline.layout.bars.size(), 1u);
    EXPECT_EQ(state.timeline.layout.processWindow.lineCount, 1);
    EXPECT_EQ(frame.StatusTexts().back(),
              "Queried at 2013-Apr-29 14:03:07 (only runs of \"EDIT\")");

    // A page with none of its runs: the box, and the window stays kept to the text.
    frame.Show(StepWindow(context, KeyRight));
    DeliverCompletions();
    EXPECT_EQ(frame.Messages().back(),
              "No processes: There are no processes to be shown in the next period");
    EXPECT_EQ(Shown(), "2013-Apr-29 12:00:00 - 2013-Apr-29 12:20:00");
    EXPECT_EQ(state.loads.onlyRunsOf, std::string("EDIT"));
    EXPECT_EQ(state.timeline.layout.bars.size(), 1u);

    // A text none of the window's runs holds leaves every run shown, and unchecks the box.
    ASSERT_TRUE(OnlyRunsOf(std::nullopt));
    DeliverCompletions();
    ASSERT_TRUE(OnlyRunsOf(std::string("absent")));
    DeliverCompletions();
    EXPECT_EQ(state.timeline.layout.bars.size(), 3u);
    EXPECT_EQ(state.loads.onlyRunsOf, std::nullopt);
    EXPECT_EQ(frame.onlyMatchingChecked, false);
    EXPECT_EQ(frame.StatusTexts().back(), "Queried at 2013-Apr-29 14:03:07");
}

}  // namespace
