#include "CommandTesting.h"
#include "VXQuery/app/ExecutableActions.h"
#include "VXQuery/app/Navigation.h"
#include "VXQuery/app/QueryCommand.h"
#include "VXQuery/app/ViewProcess.h"
#include "VXQuery/store/DurationSummary.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

const char Missing[] = "Executable no longer exists: The executable no longer exists";

const std::string Editor = "C:\\Tools\\edit.exe";
const std::string Gone = "C:\\Old\\gone.exe";
const std::string Comma = "C:\\Tools, Inc\\edit.exe";
const std::string Quote = "C:\\Tools\" /root,C:\\Other\\x.exe";
const std::string Pipe = "\\\\.\\pipe\\edit.exe";
const std::string Relative = "edit.exe";
const std::string Shared = "\\\\server\\tools\\edit.exe";
const std::string SharedGone = "\\\\server\\old\\gone.exe";
const std::string Silent = "\\\\quiet\\tools\\edit.exe";

// The window from 12:00 loaded with one run of each executable: run N has Paths.ID N. Every
// executable but the two gone ones exists; the server "quiet" did not answer the load in time.
class ContextMenuTest : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        StoreBuilder store(TestStorePath());
        store.AddUser("HOST\\alice");
        int id = 1;
        for (const std::string& path :
             {Editor, Gone, Comma, Quote, Pipe, Relative, Shared, SharedGone, Silent}) {
            store.AddPath(path);
            store.AddRun({id, "2013-04-29 12:05:00", "2013-04-29 12:10:00", id});
            ++id;
        }
        for (const std::string& path : {Editor, Comma, Quote, Pipe, Relative, Shared, Silent}) {
            inspector.files[path] = {};
        }
        Query("2013-04-29 12:00");
        ASSERT_EQ(state.timeline.layout.pathByProcess.size(), 9u);
        state.timeline.layout.networkExecutables[Silent] = std::nullopt;
    }
};

// Only local executables are asked whether they exist; a network one is taken as the load found
// it, and is started on a thread of its own; a device or relative path names no executable.
TEST_F(ContextMenuTest, TheShellGetsTheSelectedExecutableOnlyWhileItExists) {
    const std::string explorer = "C:\\WINDOWS\\explorer.exe | /select,";
    const struct {
        std::int32_t selected;
        void (*command)(const CommandContext&);
        Strings shellOpens;
        Strings messages;
        int workers;
    } cases[] = {
        {1, RunSelected, {"C:\\Tools\\edit.exe | "}, {}, 0},
        {1, OpenContainingFolder, {explorer + "\"C:\\Tools\\edit.exe\""}, {}, 0},
        // A comma inside the quotes stays part of the path.
        {3, OpenContainingFolder, {explorer + "\"C:\\Tools, Inc\\edit.exe\""}, {}, 0},
        {3, RunSelected, {"C:\\Tools, Inc\\edit.exe | "}, {}, 0},
        {2, RunSelected, {}, {Missing}, 0},
        {2, OpenContainingFolder, {}, {Missing}, 0},
        // A quote would end the quoted path early; no Windows file name holds one.
        {4, OpenContainingFolder, {}, {Missing}, 0},
        {4, RunSelected, {}, {Missing}, 0},
        {5, RunSelected, {}, {Missing}, 0},
        {5, OpenContainingFolder, {}, {Missing}, 0},
        {6, RunSelected, {}, {Missing}, 0},
        {6, OpenContainingFolder, {}, {Missing}, 0},
        {7, RunSelected, {Shared + " | "}, {}, 1},
        {7, OpenContainingFolder, {explorer + "\"" + Shared + "\""}, {}, 0},
        {8, RunSelected, {}, {Missing}, 0},
        {8, OpenContainingFolder, {}, {Missing}, 0},
        {9, RunSelected, {Silent + " | "}, {}, 1},
        {9, OpenContainingFolder, {explorer + "\"" + Silent + "\""}, {}, 0},
        {0, RunSelected, {}, {}, 0},
        {0, OpenContainingFolder, {}, {}, 0},
        {99, RunSelected, {}, {}, 0},
        {99, OpenContainingFolder, {}, {}, 0},
    };
    inspector.existsChecks.clear();
    for (const auto& c : cases) {
        RecordingFrame fresh;
        const CommandContext asked{state, fresh, fresh, inspector};
        state.timeline.selectedProcess = c.selected;
        c.command(asked);
        EXPECT_EQ(fresh.shellOpens, c.shellOpens) << c.selected;
        EXPECT_EQ(fresh.Messages(), c.messages) << c.selected;
        EXPECT_EQ(fresh.WorkersStarted(), c.workers) << c.selected;
    }
    EXPECT_EQ(inspector.existsChecks,
              (std::map<std::string, int>{{Editor, 2}, {Gone, 2}, {Comma, 2}}));
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(ContextMenuTest, FailedShellCallIsReportedAndShownToNobody) {
    frame.shellSucceeds = false;
    state.timeline.selectedProcess = 1;
    RunSelected(context);
    OpenContainingFolder(context);
    EXPECT_EQ(frame.shellOpens.size(), 2u);
    EXPECT_TRUE(frame.Messages().empty());
    // Without the Windows folder there is no Explorer to start.
    frame.windowsFolder.clear();
    OpenContainingFolder(context);
    EXPECT_EQ(frame.shellOpens.size(), 2u);
    const Strings records = TraceRecords();
    ASSERT_EQ(records.size(), 3u);
    for (const std::string& record : records) {
        EXPECT_NE(record.find(" Control "), std::string::npos) << record;
    }
}

// The path map is rebuilt by the worker, so nothing reads it while a load is under way.
TEST_F(ContextMenuTest, NothingActsOnTheExecutableWhileALoadIsUnderWay) {
    state.timeline.selectedProcess = 1;
    frame.workerStart = WorkerStart::Deferred;
    frame.Show(Right(context));
    RunSelected(context);
    OpenContainingFolder(context);
    EXPECT_TRUE(frame.shellOpens.empty());
    EXPECT_TRUE(frame.Messages().empty());
}

TEST_F(ContextMenuTest, ViewProcessSizesThePanelOnlyForASelectionOfAReadyModel) {
    DetailsPanel panel;
    frame.Show(ViewProcess(context, panel));
    state.timeline.selectedProcess = 1;
    state.timeline.SetReady(false);
    frame.Show(ViewProcess(context, panel));
    EXPECT_TRUE(frame.detailsScrollSizes.empty());
    EXPECT_EQ(panel.processId, 0);

    state.timeline.SetReady(true);
    frame.Show(ViewProcess(context, panel));
    EXPECT_EQ(frame.detailsScrollSizes, Strings{"0 x 150"});
    EXPECT_EQ(panel.processId, 1);
    EXPECT_NE(panel.detailsText.find("Path: C:\\Tools\\edit.exe"), std::string::npos);
}

// While the run index reads the store anew, "View Process..." does not wait for the total run time:
// a worker sums it and puts it into the details it was left out of, unless they were built again
// meanwhile.
class ViewProcessTotalTest : public CommandTest {};

TEST_F(ViewProcessTotalTest, ATotalTheIndexCannotGiveAtOnceComesFromAWorker) {
    {
        StoreBuilder store(TestStorePath());
        store.AddUser("HOST\\alice");
        store.AddPath(Editor);
        store.Execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
            "INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID) SELECT i, "
            "2456411.5 + i / 86400.0, 2456411.5 + (i + 30) / 86400.0, 7, 1, 1 FROM n;");
        inspector.files[Editor] = {};
    }
    Query("2013-04-29 12:00");
    state.timeline.selectedProcess = 43300;
    StoreBuilder(TestStorePath()).Execute("CREATE TABLE Unrelated(X);");
    frame.workerStart = WorkerStart::Deferred;

    DetailsPanel panel;
    frame.Show(ViewProcess(context, panel));
    ASSERT_TRUE(panel.pendingTotal) << panel.detailsText;
    EXPECT_NE(panel.detailsText.find("Total Duration: \r\nUser: HOST\\alice"), std::string::npos)
        << panel.detailsText;
    frame.Show(ViewProcess(context, panel));
    frame.RunDeferredWorker();
    DeliverCompletions();
    EXPECT_TRUE(panel.pendingTotal) << "the total of an earlier build went into a later one";
    const int invalidations = frame.invalidations;
    frame.RunDeferredWorker();
    DeliverCompletions();
    EXPECT_FALSE(panel.pendingTotal);
    EXPECT_NE(
        panel.detailsText.find("Total Duration: " + DurationSummary(TestStore(), 7) + "\r\nUser:"),
        std::string::npos)
        << panel.detailsText;
    EXPECT_TRUE(panel.scrollSizePending);
    EXPECT_EQ(frame.invalidations, invalidations + 1);
}

}  // namespace
