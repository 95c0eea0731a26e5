// The View menu's Find as a person uses it: F3 before any search opens the dialog, the text typed
// and Enter pressed go from run to run of the program, F3 and Shift+F3 go on with the dialog
// closed, and "Only matching runs" keeps the window to the program's runs until it is unchecked.
#include "VexlogSession.h"
#include "VXQuery/res/resource.h"
#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"

#include <gtest/gtest.h>

namespace {

void FillStore(const std::filesystem::path& store) {
    StoreBuilder builder(store.string());
    builder.AddUser("HOST\\alice");
    builder.AddPath("C:\\Tools\\edit.exe");
    builder.AddPath("C:\\Tools\\other.exe");
    builder.AddRun({1, "2013-04-29 10:00:00.5", "2013-04-29 10:05:00", 1});
    builder.AddRun({2, "2013-04-29 10:01:00.5", "2013-04-29 10:02:00", 2});
    builder.AddRun({3, "2013-04-29 12:30:00.5", "2013-04-29 12:31:00", 1});
    builder.AddRun({4, "2013-04-29 12:32:00.5", "2013-04-29 12:40:00", 2});
    builder.AddRun({5, "2013-04-29 13:00:00.5", "2013-04-29 13:01:00", 1});
}

bool IsChecked(HWND dialog, int id) {
    return SendMessageA(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

TEST(FindDialog, NextPreviousAndOnlyMatchingRunsAsAPersonUsesThem) {
    ScratchFolder folder;
    FillStore(folder.Path() / "vx.db");
    VexlogSession vexlog(folder.Path());
    ASSERT_TRUE(vexlog.BringToFront());

    PressKeys({VK_F3});
    HWND dialog = vexlog.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(dialog), "Find");
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), vexlog.Frame());
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDOK)), "Next");
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_FIND_PREVIOUS)), "Previous");
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_FIND_ONLY)), "Only matching runs");
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDCANCEL)), "Close");

    // Typed into the dialog, Enter is Next: from the store's beginning, run after run.
    PressKeys({'E'});
    PressKeys({'D'});
    PressKeys({'I'});
    PressKeys({'T'});
    EXPECT_TRUE(WaitFor([&] { return WindowText(GetDlgItem(dialog, IDC_FIND_TEXT)) == "edit"; }));
    PressKeys({VK_RETURN});
    EXPECT_TRUE(vexlog.WaitForStatus("Found edit.exe at 2013-04-29 10:00:00"))
        << vexlog.StatusText();
    EXPECT_TRUE(WaitFor([&] { return vexlog.DateBoxText() == "2013-04-29 10:00"; }));
    ASSERT_EQ(GetForegroundWindow(), dialog);
    PressKeys({VK_RETURN});
    EXPECT_TRUE(vexlog.WaitForStatus("Found edit.exe at 2013-04-29 12:30:00"))
        << vexlog.StatusText();

    // Esc closes it; the keys go on from the frame.
    PressKeys({VK_ESCAPE});
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog); }));
    ASSERT_TRUE(vexlog.BringToFront());
    PressKeys({VK_F3});
    EXPECT_TRUE(vexlog.WaitForStatus("Found edit.exe at 2013-04-29 13:00:00"))
        << vexlog.StatusText();
    PressKeys({VK_F3});
    EXPECT_TRUE(vexlog.WaitForStatus("No more runs of \"edit\".")) << vexlog.StatusText();
    EXPECT_EQ(vexlog.DateBoxText(), "2013-04-29 13:00");
    PressKeys({VK_SHIFT, VK_F3});
    EXPECT_TRUE(vexlog.WaitForStatus("Found edit.exe at 2013-04-29 12:30:00"))
        << vexlog.StatusText();

    // Ctrl+F brings the dialog back as it was; a click on the check box keeps the window to the
    // program's runs, another shows them all again.
    PressKeys({VK_CONTROL, 'F'});
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(dialog) != FALSE; }));
    EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_FIND_TEXT)), "edit");
    HWND only = GetDlgItem(dialog, IDC_FIND_ONLY);
    RECT box;
    GetClientRect(only, &box);
    ClickAt(only, {6, box.bottom / 2});
    EXPECT_TRUE(WaitFor([&] {
        return vexlog.StatusText().find(" (only runs of \"edit\")") != std::string::npos;
    })) << vexlog.StatusText();
    EXPECT_TRUE(IsChecked(dialog, IDC_FIND_ONLY));
    ASSERT_TRUE(vexlog.WaitForInterfaceThread());
    vexlog.ClearStatus();
    ClickAt(only, {6, box.bottom / 2});
    EXPECT_TRUE(WaitFor([&] { return vexlog.StatusText().rfind("Queried at ", 0) == 0; }));
    EXPECT_EQ(vexlog.StatusText().find("only runs"), std::string::npos) << vexlog.StatusText();
    EXPECT_FALSE(IsChecked(dialog, IDC_FIND_ONLY));

    // The run found is the one selected: Go to End goes where it ended, to a window that holds
    // none of the program's runs. Checking the box there shows the empty page's box and leaves
    // the window and the box as they were.
    ASSERT_TRUE(vexlog.WaitForInterfaceThread());
    vexlog.PostCommand(ID_GO_TO_END);
    EXPECT_TRUE(WaitFor([&] { return vexlog.DateBoxText() == "2013-04-29 12:31"; }))
        << vexlog.DateBoxText();
    ASSERT_TRUE(vexlog.WaitForInterfaceThread());
    ClickAt(only, {6, box.bottom / 2});
    HWND empty = nullptr;
    ASSERT_TRUE(
        WaitFor([&] { return (empty = FindWindowA("#32770", "No processes")) != nullptr; }));
    PressButton(empty, IDOK);
    EXPECT_TRUE(WaitFor([&] { return !IsChecked(dialog, IDC_FIND_ONLY); }));
    EXPECT_EQ(vexlog.DateBoxText(), "2013-04-29 12:31");
    PressButton(dialog, IDCANCEL);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(dialog); }));
}

RECT ScreenRectOf(HWND window) {
    RECT rect = {};
    GetWindowRect(window, &rect);
    return rect;
}

bool Overlap(const RECT& a, const RECT& b) {
    RECT both = {};
    return IntersectRect(&both, &a, &b) != FALSE;
}

// The dialog opens over the frame's top right; a run found under it, a bar across the whole first
// line, sends it off that line, as the system's own find dialogs step aside.
TEST(FindDialog, OpensAtTheFramesTopRightAndStepsOffTheBarItFound) {
    ScratchFolder folder;
    {
        StoreBuilder builder((folder.Path() / "vx.db").string());
        builder.AddPath("C:\\Tools\\edit.exe");
        builder.AddRun({1, "2013-04-29 10:00:00", "2013-04-29 11:00:00", 1});
    }
    VexlogSession vexlog(folder.Path());
    ASSERT_TRUE(vexlog.PlaceFrame({0, 0, 1200, 800}));
    ASSERT_TRUE(vexlog.BringToFront());
    HWND timeline = vexlog.Child(0, "VXScroll");
    ASSERT_NE(timeline, nullptr);

    PressKeys({VK_CONTROL, 'F'});
    HWND dialog = vexlog.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    const RECT frame = ScreenRectOf(vexlog.Frame());
    const RECT home = ScreenRectOf(dialog);
    EXPECT_EQ(home.right, frame.right);
    EXPECT_EQ(home.top, frame.top);

    RECT client = {};
    GetClientRect(timeline, &client);
    RECT firstLine = {0, 1, client.right, 41};
    MapWindowPoints(timeline, nullptr, reinterpret_cast<POINT*>(&firstLine), 2);
    ASSERT_TRUE(Overlap(home, firstLine)) << "the bar must start out under the dialog";

    PressKeys({'E'});
    EXPECT_TRUE(WaitFor([&] { return WindowText(GetDlgItem(dialog, IDC_FIND_TEXT)) == "e"; }));
    PressKeys({VK_RETURN});
    EXPECT_TRUE(vexlog.WaitForStatus("Found edit.exe at 2013-04-29 10:00:00"))
        << vexlog.StatusText();
    EXPECT_TRUE(WaitFor([&] { return !Overlap(ScreenRectOf(dialog), firstLine); }));
    EXPECT_TRUE(IsWindowVisible(dialog));
}

}  // namespace
