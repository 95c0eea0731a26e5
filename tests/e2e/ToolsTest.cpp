// The Tools menu of Vexlog.exe as a person uses it: Ctrl+E with nothing loaded, then on a loaded
// window through the Save As dialog under names in several languages, each file compared with the
// report tool's answer for the same period; Check Store... on a sound store and on one that lacks
// a column the viewer reads.
#include "VexlogSession.h"
#include "VXQuery/res/resource.h"
#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"
#include "vxreport/ReportRun.h"
#include "vxshared/PathText.h"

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

// The report tool's runs of the period in format, read from the same store.
std::string ToolRuns(const std::filesystem::path& store, const std::string& from,
                     const std::string& to, const char* format) {
    std::ostringstream out;
    std::ostringstream err;
    RunReport(*ParseCommandLine({"--store", store.string(), "runs", "--from", from, "--to", to,
                                 "--format", format})
                   .line,
              {out, err, false, false});
    return out.str();
}

// Ctrl+E on the loaded window, and the whole of saved typed into the Save As dialog's name box
// (wide, as a person types any letter), then Save.
void ExportThroughTheDialog(const VexlogSession& vexlog, const std::filesystem::path& saved) {
    ASSERT_TRUE(vexlog.BringToFront());
    PressKeys({VK_CONTROL, 'E'});
    HWND dialog = vexlog.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(dialog), "Export");
    ASSERT_NE(NameBox(dialog), nullptr);
    EXPECT_EQ(WindowText(NameBox(dialog)), "Runs 2013-04-29 1200");
    SendMessageW(NameBox(dialog), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(saved.c_str()));
    PressButton(dialog, IDOK);
    ASSERT_TRUE(WaitUntilGone(dialog));
}

// Names in any language, whatever the ANSI code page holds: each file takes the name typed, the
// status bar shows it as well as that code page can, and a file of the user's with the name's
// ".part" stays as it was.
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
    RECT frame;
    GetWindowRect(vexlog.Frame(), &frame);
    const int minutes = (frame.right - frame.left) / 60;
    char end[32];
    std::snprintf(end, sizeof(end), "2013-04-29 %02d:%02d", 12 + minutes / 60, minutes % 60);

    const struct {
        const char* name;
        const char* format;
    } saves[] = {
        {"runs.csv", "csv"},
        {u8"Runs O\u2019Brien \u20ac.csv", "csv"},
        {u8"\u0416\u0443\u0440\u043d\u0430\u043b \u8a18\u9332.json", "json"},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        const std::filesystem::path saved = folder.Path() / std::filesystem::u8path(save.name);
        std::filesystem::path theirs = saved;
        theirs += ".part";
        std::ofstream(theirs, std::ios::binary) << "mine";
        ExportThroughTheDialog(vexlog, saved);
        EXPECT_TRUE(vexlog.WaitForStatus("Exported 3 runs to " + TextOfPath(saved)))
            << vexlog.StatusText();
        EXPECT_EQ(FileBytes(saved),
                  ToolRuns(folder.Path() / "vx.db", "2013-04-29 12:00", end, save.format));
        EXPECT_EQ(FileBytes(theirs), "mine");
    }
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
