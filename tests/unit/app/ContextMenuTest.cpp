#include "CommandTesting.h"
#include "VXQuery/app/ExecutableActions.h"
#include "VXQuery/app/Navigation.h"
#include "VXQuery/app/QueryCommand.h"
#include "VXQuery/app/ViewProcess.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

const char Missing[] = "Executable no longer exists: The executable no longer exists";

const std::string Editor = "C:\\Tools\\edit.exe";
const std::string Gone = "C:\\Old\\gone.exe";
const std::string Comma = "C:\\Tools, Inc\\edit.exe";
const std::string Quote = "C:\\Tools\" /root,C:\\Other\\x.exe";

// The window from 12:00 loaded with one run of each executable: run N has Paths.ID N.
class ContextMenuTest : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        StoreBuilder store(TestStorePath());
        store.AddUser("HOST\\alice");
        int id = 1;
        for (const std::string& path : {Editor, Gone, Comma, Quote}) {
            store.AddPath(path);
            store.AddRun({id, "2013-04-29 12:05:00", "2013-04-29 12:10:00", id});
            ++id;
        }
        for (const std::string& path : {Editor, Comma, Quote}) {
            inspector.files[path] = {};
        }
        Query("2013-04-29 12:00");
        ASSERT_EQ(state.layout.pathByProcess.size(), 4u);
    }
};

TEST_F(ContextMenuTest, TheShellGetsTheSelectedExecutableOnlyWhileItExists) {
    const struct {
        std::int32_t selected;
        void (*command)(const CommandContext&);
        Strings shellOpens;
        Strings messages;
    } cases[] = {
        {1, RunSelected, {"C:\\Tools\\edit.exe | "}, {}},
        {1, OpenContainingFolder, {"Explorer | /select,\"C:\\Tools\\edit.exe\""}, {}},
        // A comma inside the quotes stays part of the path.
        {3, OpenContainingFolder, {"Explorer | /select,\"C:\\Tools, Inc\\edit.exe\""}, {}},
        {3, RunSelected, {"C:\\Tools, Inc\\edit.exe | "}, {}},
        {2, RunSelected, {}, {Missing}},
        {2, OpenContainingFolder, {}, {Missing}},
        // A quote would end the quoted path early; no Windows file name holds one.
        {4, OpenContainingFolder, {}, {Missing}},
        {4, RunSelected, {}, {Missing}},
        {0, RunSelected, {}, {}},
        {0, OpenContainingFolder, {}, {}},
        {99, RunSelected, {}, {}},
        {99, OpenContainingFolder, {}, {}},
    };
    for (const auto& c : cases) {
        RecordingFrame fresh;
        const CommandContext asked{state, fresh, fresh, inspector};
        state.layout.selectedProcess = c.selected;
        c.command(asked);
        EXPECT_EQ(fresh.shellOpens, c.shellOpens) << c.selected;
        EXPECT_EQ(fresh.Messages(), c.messages) << c.selected;
    }
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(ContextMenuTest, FailedShellCallIsReportedAndShownToNobody) {
    frame.shellSucceeds = false;
    state.layout.selectedProcess = 1;
    RunSelected(context);
    OpenContainingFolder(context);
    EXPECT_EQ(frame.shellOpens.size(), 2u);
    EXPECT_TRUE(frame.Messages().empty());
    const Strings records = TraceRecords();
    ASSERT_EQ(records.size(), 2u);
    for (const std::string& record : records) {
        EXPECT_NE(record.find(" Control "), std::string::npos) << record;
    }
}

// The path map is rebuilt by the worker, so nothing reads it while a load is under way.
TEST_F(ContextMenuTest, NothingActsOnTheExecutableWhileALoadIsUnderWay) {
    state.layout.selectedProcess = 1;
    frame.workerStart = WorkerStart::Deferred;
    Right(context);
    RunSelected(context);
    OpenContainingFolder(context);
    EXPECT_TRUE(frame.shellOpens.empty());
    EXPECT_TRUE(frame.Messages().empty());
}

TEST_F(ContextMenuTest, ViewProcessSizesThePanelOnlyForASelectionOfAReadyModel) {
    DetailsPanel panel;
    ViewProcess(context, panel);
    state.layout.selectedProcess = 1;
    state.layout.SetReady(false);
    ViewProcess(context, panel);
    EXPECT_TRUE(frame.detailsScrollSizes.empty());
    EXPECT_EQ(panel.processId, 0);

    state.layout.SetReady(true);
    ViewProcess(context, panel);
    EXPECT_EQ(frame.detailsScrollSizes, Strings{"0 x 150"});
    EXPECT_EQ(panel.processId, 1);
    EXPECT_NE(panel.detailsText.find("Path: C:\\Tools\\edit.exe"), std::string::npos);
}

}  // namespace
