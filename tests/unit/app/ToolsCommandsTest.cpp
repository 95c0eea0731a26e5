// The Tools menu: the window's runs exported as the report tool writes the same period, whole or
// not at all, on a worker, under the name the dialog gave in any language; the store's check on a
// worker and its verdict.
#include "CommandTesting.h"
#include "VXQuery/app/CheckStoreCommand.h"
#include "VXQuery/app/ExportCommand.h"
#include "support/StoreBuilder.h"
#include "support/StoreDamage.h"
#include "vxreport/ReportRun.h"
#include "vxshared/PathText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// What vxreport runs prints for the period.
std::string ToolRuns(const std::string& from, const std::string& to, const char* format) {
    std::ostringstream out;
    std::ostringstream err;
    RunReport(*ParseCommandLine({"--store", TestStorePath(), "runs", "--from", from, "--to", to,
                                 "--format", format})
                   .line,
              {out, err, false, false});
    return out.str();
}

class ToolsCommandsTest : public CommandTest {
  protected:
    void FillStore() {
        StoreBuilder store(TestStorePath());
        store.AddUser("HOST\\alice");
        store.AddPath("C:\\Tools\\a,b \"c\".exe");
        store.AddPath("C:\\Tools\\plain.exe");
        store.AddRun({1, "2013-04-29 11:50:00", "2013-04-29 12:05:00", 1});
        store.AddRun({2, "2013-04-29 12:01:00", "2013-04-29 12:02:30", 2, 9});
        store.AddRun({3, "2013-04-29 12:03:00", nullptr, 2});
        store.AddRun({4, "2013-04-29 12:19:00", "2013-04-29 12:40:00", 1, 1, 4294967295u});
    }
};

TEST_F(ToolsCommandsTest, ExportWritesTheToolsRunsOfTheWindowInTheChosenFormat) {
    ExportWindow(context);
    EXPECT_EQ(frame.StatusTexts().back(), "Nothing to export.");
    EXPECT_TRUE(frame.exportProposals.empty());

    FillStore();
    Query("2013-04-29 12:00");
    const struct {
        const char* name;
        bool json;
        const char* format;
    } cases[] = {
        {"runs.csv", false, "csv"},
        {"runs.json", false, "json"},  // the name's extension decides
        {"runs", true, "json"},        // the dialog adds the chosen type's extension
    };
    for (const auto& exported : cases) {
        SCOPED_TRACE(exported.name);
        std::string path = TestProgramDirectory() + exported.name;
        if (std::string(exported.name) == "runs") {
            path += ".json";
        }
        frame.exportChoice = ExportChoice{path, exported.json};
        ExportWindow(context);
        EXPECT_EQ(frame.exportProposals.back(), "Runs 2013-04-29 1200");
        EXPECT_EQ(frame.StatusTexts().back(), "Exported 3 runs to " + path);
        EXPECT_EQ(FileBytes(path),
                  ToolRuns("2013-04-29 12:00", "2013-04-29 12:20", exported.format));
        EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    }
}

// The name reaches the file as the dialog gave it, whatever the ANSI code page holds, and the
// status bar shows it as well as that code page can. A file of the user's with the name's
// ".part" stays as it was.
TEST_F(ToolsCommandsTest, ExportWritesTheNameTheDialogGaveInAnyLanguage) {
    FillStore();
    Query("2013-04-29 12:00");
    const struct {
        const char* name;
        const char* format;
    } cases[] = {
        {u8"Runs O\u2019Brien.csv", "csv"},
        {u8"Runs \u20ac.json", "json"},
        {u8"\u0416\u0443\u0440\u043d\u0430\u043b.csv", "csv"},
        {u8"\u5b9f\u884c\u306e\u8a18\u9332.json", "json"},
    };
    for (const auto& exported : cases) {
        SCOPED_TRACE(exported.name);
        const fs::path path = fs::path(TestProgramDirectory()) / fs::u8path(exported.name);
        fs::path theirs = path;
        theirs += ".part";
        std::ofstream(theirs, std::ios::binary) << "mine";
        frame.exportChoice = ExportChoice{path, false};
        ExportWindow(context);
        EXPECT_EQ(frame.StatusTexts().back(), "Exported 3 runs to " + TextOfPath(path));
        EXPECT_EQ(FileBytes(path),
                  ToolRuns("2013-04-29 12:00", "2013-04-29 12:20", exported.format));
        EXPECT_EQ(FileBytes(theirs), "mine");
        EXPECT_TRUE(frame.Messages().empty());
    }
}

// While a writer holds the store, the interface thread neither waits for it nor reads it: a
// worker reads the runs and writes the file, and a second Export meanwhile does nothing.
TEST_F(ToolsCommandsTest, ExportReadsAndWritesOnAWorker) {
    FillStore();
    Query("2013-04-29 12:00");
    const std::string path = TestProgramDirectory() + "from a worker.csv";
    fs::remove(path);
    frame.exportChoice = ExportChoice{path, false};
    frame.workerStart = WorkerStart::Deferred;
    const int workers = frame.WorkersStarted();
    {
        StoreBuilder recorder(TestStorePath());
        recorder.Execute("BEGIN EXCLUSIVE;");
        ExportWindow(context);
        ExportWindow(context);
        recorder.Execute("COMMIT;");
    }
    EXPECT_EQ(frame.WorkersStarted(), workers + 1);
    EXPECT_EQ(frame.exportProposals.size(), 1u);
    EXPECT_EQ(frame.StatusTexts().back(), "Exporting...");
    EXPECT_TRUE(frame.Messages().empty());
    EXPECT_FALSE(fs::exists(path));

    frame.RunDeferredWorker();
    EXPECT_EQ(frame.StatusTexts().back(), "Exported 3 runs to " + path);
    EXPECT_EQ(FileBytes(path), ToolRuns("2013-04-29 12:00", "2013-04-29 12:20", "csv"));
    EXPECT_TRUE(frame.Messages().empty());
    frame.exportChoice.reset();
    ExportWindow(context);
    EXPECT_EQ(frame.exportProposals.size(), 2u) << "the next export is asked for";
}

TEST_F(ToolsCommandsTest, AnExportThatCannotBeWrittenIsShownAndLeavesNoFile) {
    FillStore();
    Query("2013-04-29 12:00");
    const std::string path = TestProgramDirectory() + "missing/runs.csv";
    frame.exportChoice = ExportChoice{path, false};
    ExportWindow(context);
    ASSERT_EQ(frame.Messages().size(), 1u);
    EXPECT_EQ(frame.Messages()[0].rfind("Export: ", 0), 0u) << frame.Messages()[0];
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    frame.exportChoice.reset();
    ExportWindow(context);
    EXPECT_EQ(frame.Messages().size(), 1u) << "a cancelled dialog writes and shows nothing";
}

TEST_F(ToolsCommandsTest, CheckStoreGivesItsVerdictFromAWorker) {
    FillStore();
    CheckStore(context);
    frame.JoinWorkers();
    EXPECT_EQ(frame.StatusTexts().front(), "Checking vx.db...");
    EXPECT_EQ(frame.Messages(), std::vector<std::string>{"Check Store: vx.db is sound."});

    StoreBuilder(TestStorePath()).Execute("DROP TABLE VXLogUser;");
    CheckStore(context);
    frame.JoinWorkers();
    EXPECT_EQ(frame.Messages().back(),
              "Check Store: vx.db is damaged:\ntable VXLogUser is missing");

    RemoveStoreAndTrace();
    std::ofstream(TestStorePath(), std::ios::binary) << std::string(4096, 'x');
    CheckStore(context);
    frame.JoinWorkers();
    EXPECT_EQ(frame.Messages().back(),
              "Check Store: vx.db could not be read: file is not a database");
}

}  // namespace
