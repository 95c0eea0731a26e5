// The Tools menu of Vexlog.exe as a person uses it: Ctrl+E with nothing loaded, then on a loaded
// window through the Save As dialog, the file compared with the report tool's answer for the same
// period; Check Store... on a sound store and on one that lacks a column the viewer reads.
#include "VexlogSession.h"
#include "VXQuery/res/resource.h"
#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"
#include "vxreport/ReportRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void FillStore(const std::filesystem::path& store) {
    StoreBuilder builder(store.string());
    builder.AddUser("HOST\\alice");
    builder.AddPath("C:\\Tools\\a,b.exe");
    builder.AddRun({1, "2013-04-29 11:50:00", "2013-04-29 12:05:00", 1});
    builder.AddRun({2, "2013-04-29 12:01:00", "2013-04-29 12:02:30", 1, 7});
    builder.AddRun({3, "2013-04-29 12:03:00", "2013-04-29 12:04:00", 1});
}

// The Save As dialog's name box: the explorer-style dialog's combo box, or the older edit.
HWND NameBox(HWND dialog) {
    HWND box = GetDlgItem(dialog, 0x47c);
    return box != nullptr ? box : GetDlgItem(dialog, 0x480);
}

// The report tool's runs of the period, as CSV, read from the same store.
std::string ToolRuns(const std::filesystem::path& store, const std::string& from,
                     const std::string& to) {
    std::ostringstream out;
    std::ostringstream err;
    RunReport(*ParseCommandLine({"--store", store.string(), "runs", "--from", from, "--to", to,
                                 "--format", "csv"})
                   .line,
              {out, err, false, false});
    return out.str();
}

TEST(ToolsMenu, ExportSavesTheWindowsRunsAsTheReportToolWritesThem) {
    ScratchFolder folder;
    FillStore(folder.Path() / "vx.db");
    VexlogSession vexlog(folder.Path());
    ASSERT_TRUE(vexlog.BringToFront());
    PressKeys({VK_CONTROL, 'E'});
    EXPECT_TRUE(vexlog.WaitForStatus("Nothing to export."));
    EXPECT_EQ(vexlog.WaitForDialog(500), nullptr);

    vexlog.TypeIntoDateBox("2013-04-29 12:00");
    vexlog.ClearStatus();
    vexlog.PostCommand(ID_QUERY);
    ASSERT_TRUE(WaitFor([&] { return vexlog.StatusText().rfind("Queried at ", 0) == 0; }));
    ASSERT_TRUE(vexlog.BringToFront());
    PressKeys({VK_CONTROL, 'E'});
    HWND dialog = vexlog.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(dialog), "Export");
    ASSERT_NE(NameBox(dialog), nullptr);
    EXPECT_EQ(WindowText(NameBox(dialog)), "Runs 2013-04-29 1200");

    const std::filesystem::path saved = folder.Path() / "runs.csv";
    SendMessageA(NameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(saved.string().c_str()));
    PressButton(dialog, IDOK);
    ASSERT_TRUE(WaitUntilGone(dialog));
    EXPECT_TRUE(vexlog.WaitForStatus("Exported 3 runs to " + saved.string()))
        << vexlog.StatusText();
    RECT frame;
    GetWindowRect(vexlog.Frame(), &frame);
    const int minutes = (frame.right - frame.left) / 60;
    char end[32];
    std::snprintf(end, sizeof(end), "2013-04-29 %02d:%02d", 12 + minutes / 60, minutes % 60);
    EXPECT_EQ(FileBytes(saved), ToolRuns(folder.Path() / "vx.db", "2013-04-29 12:00", end));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "runs.csv.part"));
}

TEST(ToolsMenu, CheckStoreNamesASoundStoreAndOneThatIsNot) {
    ScratchFolder folder;
    FillStore(folder.Path() / "vx.db");
    {
        VexlogSession vexlog(folder.Path());
        vexlog.PostCommand(ID_CHECK_STORE);
        HWND box = vexlog.WaitForDialog();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(WindowText(box), "Check Store");
        const auto texts = StaticTexts(box);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "vx.db is sound."), texts.end());
        PressButton(box, IDOK);
        ASSERT_TRUE(WaitUntilGone(box));
        EXPECT_TRUE(vexlog.WaitForStatus("Checked vx.db."));
    }
    StoreBuilder(folder.Path().string() + "/vx.db")
        .Execute("ALTER TABLE Paths RENAME COLUMN Directory TO Folder;");
    VexlogSession vexlog(folder.Path());
    vexlog.PostCommand(ID_CHECK_STORE);
    HWND box = vexlog.WaitForDialog();
    ASSERT_NE(box, nullptr);
    const auto texts = StaticTexts(box);
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        "vx.db is damaged:\ncolumn Paths.Directory is missing"),
              texts.end());
    PressButton(box, IDOK);
    ASSERT_TRUE(WaitUntilGone(box));
}

}  // namespace
