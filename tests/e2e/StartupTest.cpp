/*
 * Checks Vexlog.exe from the outside at startup and shutdown: the title and menu bar it loads from
 * its resource module, the version texts of Vexlog.exe and vxreport.exe, and how it leaves the
 * store it opens. The resource and version tests read the files directly and never start the
 * program. The other tests start the viewer in a scratch folder through VexlogSession, close it by
 * WM_CLOSE or the exit command, and expect exit code 1. They then look at the store's tables and
 * the absence of VXTrace.txt.
 */
#include "VexlogSession.h"
#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"
#include "support/TestEnvironment.h"
#include "VXQuery/res/resource.h"
#include "vxshared/ProgramVersion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

std::string MenuText(HMENU menu, int position) {
    // Zeroed first, so a separator or a failed lookup leaves "" rather than stack garbage; the
    // item tables below expect "" for their separators.
    char text[64] = {};
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

// A text of a file's version block as the system's file properties read it; "" when it has none.
std::string VersionText(const std::filesystem::path& file, const std::string& name) {
    DWORD ignored = 0;
    // A file without a version block gives size 0, so the vector is empty and the check below
    // returns "" before the block is read.
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoW(file.c_str(), 0, size, block.data())) {
        return "";
    }
    void* value = nullptr;
    UINT length = 0;
    // Only the string table under this one language and code page key is read; texts stored under
    // any other key come back as "".
    const std::string key = "\\StringFileInfo\\080904B0\\" + name;
    if (!VerQueryValueA(block.data(), key.c_str(), &value, &length) || length == 0) {
        return "";
    }
    // The value points into block, so it is copied into the returned string before block goes out
    // of scope.
    return static_cast<const char*>(value);
}

TEST(Startup, MenuBarAndTitleComeFromTheResources) {
    ProgramResources resources;
    ASSERT_NE(resources.Module(), nullptr);
    char title[64] = {};
    LoadStringA(resources.Module(), IDR_MAINFRAME, title, sizeof title);
    EXPECT_STREQ(title, "Vexlog");

    HMENU bar = LoadMenuA(resources.Module(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(bar, nullptr);
    // The count is asserted before the loops index the expected tables by position, so a shorter
    // menu stops the test instead of comparing positions that do not exist.
    ASSERT_EQ(GetMenuItemCount(bar), 3);
    EXPECT_EQ(MenuText(bar, 0), "VX");
    EXPECT_EQ(MenuText(bar, 1), "Tools");
    EXPECT_EQ(MenuText(bar, 2), "View");
    HMENU popup = GetSubMenu(bar, 0);
    const struct {
        const char* text;
        UINT id;
    } items[] = {
        {"User...", 40076}, {"Key...", 40007}, {"About...", 40012}, {"", 0}, {"Exit", 40011}};
    ASSERT_EQ(GetMenuItemCount(popup), 5);
    for (int position = 0; position < 5; ++position) {
        EXPECT_EQ(MenuText(popup, position), items[position].text);
        EXPECT_EQ(GetMenuItemID(popup, position), items[position].id);
    }
    HMENU tools = GetSubMenu(bar, 1);
    ASSERT_EQ(GetMenuItemCount(tools), 2);
    EXPECT_EQ(MenuText(tools, 0), "Export...\tCtrl+E");
    EXPECT_EQ(GetMenuItemID(tools, 0), static_cast<UINT>(ID_EXPORT));
    EXPECT_EQ(MenuText(tools, 1), "Check Store...");
    EXPECT_EQ(GetMenuItemID(tools, 1), static_cast<UINT>(ID_CHECK_STORE));
    HMENU view = GetSubMenu(bar, 2);
    const struct {
        const char* text;
        UINT id;
    } viewItems[] = {{"Find...\tCtrl+F", ID_FIND},
                     {"Find Next\tF3", ID_FIND_NEXT},
                     {"Find Previous\tShift+F3", ID_FIND_PREVIOUS},
                     {"", 0},
                     {"List\tCtrl+L", ID_LIST},
                     {"", 0},
                     {"Zoom In\tCtrl+Plus", ID_ZOOM_IN},
                     {"Zoom Out\tCtrl+Minus", ID_ZOOM_OUT},
                     {"Actual Size\tCtrl+0", ID_ACTUAL_SIZE}};
    ASSERT_EQ(GetMenuItemCount(view), 9);
    for (int position = 0; position < 9; ++position) {
        EXPECT_EQ(MenuText(view, position), viewItems[position].text);
        EXPECT_EQ(GetMenuItemID(view, position), viewItems[position].id);
    }
    DestroyMenu(bar);
}

TEST(Startup, EmptyFolderGetsAStoreWithOnlyTheUserListAndClosesWithOne) {
    ScratchFolder folder;
    VexlogSession vexlog(folder.Path());
    ASSERT_NE(vexlog.Frame(), nullptr);

    // Exit code 1 is what the viewer returns when closed normally; the store it made for an empty
    // folder holds only the user list.
    vexlog.Post(WM_CLOSE);
    EXPECT_EQ(vexlog.WaitForExit(), 1u);
    EXPECT_EQ(StoreTableNames((folder.Path() / "vx.db").string()), "VXLogUser");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "VXTrace.txt"));
}

TEST(Startup, BothProgramsNameThemselvesToTheSystem) {
    const struct {
        const char* file;
        const char* description;
    } programs[] = {{"Vexlog.exe", "Vexlog, a viewer of recorded process runs"},
                    {"vxreport.exe", "Vexlog report tool"}};
    for (const auto& program : programs) {
        const std::filesystem::path file = DriverFolder() / program.file;
        EXPECT_EQ(VersionText(file, "ProductName"), "Vexlog") << program.file;
        EXPECT_EQ(VersionText(file, "FileDescription"), program.description);
        EXPECT_EQ(VersionText(file, "FileVersion"), VX_VERSION_TEXT) << program.file;
        EXPECT_EQ(VersionText(file, "ProductVersion"), VX_VERSION_TEXT) << program.file;
        EXPECT_EQ(VersionText(file, "OriginalFilename"), program.file);
    }
}

TEST(Startup, ExitCommandClosesWithOneWhateverItsNotificationCode) {
    // Notification 0 is how a menu sends the command and 1 how an accelerator does; both must
    // close the viewer the same way.
    for (WORD notification : {0, 1}) {
        ScratchFolder folder;
        VexlogSession vexlog(folder.Path());
        ASSERT_NE(vexlog.Frame(), nullptr);
        vexlog.PostCommand(ID_APP_EXIT, notification);
        EXPECT_EQ(vexlog.WaitForExit(), 1u) << "notification " << notification;
    }
}

TEST(Startup, RecordedRunsAreNotReadAtStartUp) {
    ScratchFolder folder;
    {
        StoreBuilder store((folder.Path() / "vx.db").string());
        store.AddPath("C:\\windows\\system32\\notepad.exe");
        store.AddRun({1, "2013-04-29 10:00:00", "2013-04-29 10:05:00"});
    }
    VexlogSession vexlog(folder.Path());
    ASSERT_NE(vexlog.Frame(), nullptr);
    vexlog.Post(WM_CLOSE);
    EXPECT_EQ(vexlog.WaitForExit(), 1u);
    // The table list after closing is exactly what the builder made, so the viewer added none; no
    // trace file means none of its reads failed.
    EXPECT_EQ(StoreTableNames((folder.Path() / "vx.db").string()), "Process,Paths,VXLogUser");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "VXTrace.txt"));
}

}  // namespace
