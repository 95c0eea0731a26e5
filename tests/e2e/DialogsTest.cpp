#include "VexlogSession.h"
#include "VXQuery/res/resource.h"
#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"
#include "vxshared/Identity.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

using UserRows = std::map<sqlite3_int64, std::string>;

// The rows of VXLogUser (ID to UserName), read without changing the store.
UserRows ReadUserRows(const std::filesystem::path& store) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(store.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT ID,UserName FROM VXLogUser;", -1, &query, nullptr);
    UserRows rows;
    while (sqlite3_step(query) == SQLITE_ROW) {
        rows[sqlite3_column_int64(query, 0)] =
            reinterpret_cast<const char*>(sqlite3_column_text(query, 1));
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The account the driver runs as, which is the one Vexlog.exe runs as.
std::string AccountName() {
    std::string name;
    UserOfProcess(CurrentProcess(), name);
    return name;
}

std::string ItemText(HWND dialog, int id) {
    return WindowText(GetDlgItem(dialog, id));
}

HWND OpenDialog(const VexlogSession& vexlog, WORD command) {
    vexlog.PostCommand(command);
    return vexlog.WaitForDialog();
}

void CloseWithOk(const VexlogSession& vexlog, HWND dialog) {
    PressButton(dialog, IDOK);
    ASSERT_TRUE(WaitUntilGone(dialog));
    EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(vexlog.Frame()) != FALSE; }));
}

// The User dialog of a running Vexlog.exe and the store beside it.
class UserDialog {
  public:
    explicit UserDialog(const ScratchFolder& folder) : store_(folder.Path() / "vx.db") {}

    HWND Window() const { return dialog_; }
    UserRows Rows() const { return ReadUserRows(store_); }

    void Open(const VexlogSession& vexlog) { dialog_ = OpenDialog(vexlog, ID_USER); }

    // Whether the dialog shows this state (the button's text and the static's), waiting for it.
    bool Shows(const std::string& button, const std::string& text) const {
        return WaitFor([&] {
            return ItemText(dialog_, IDC_USER_BUTTON) == button &&
                   ItemText(dialog_, IDC_USER_TEXT) == text;
        });
    }
    bool ShowsListed() const { return Shows("Delete", AccountName()); }
    bool ShowsNotListed() const { return Shows("Create", "Not a VX user."); }

    void PressUserButton() const { PressButton(dialog_, IDC_USER_BUTTON); }
    // Presses the button and waits until the dialog has handled the press, however long the
    // store keeps it waiting.
    bool PressUserButtonAndWait() const {
        PressUserButton();
        return WaitForPostedMessages(GetDlgItem(dialog_, IDOK), 20000);
    }

  private:
    std::filesystem::path store_;
    HWND dialog_ = nullptr;
};

// The dialog manager turns Esc into IDCANCEL and the close box into WM_CLOSE, which it answers
// with IDCANCEL; only the OK button may end a dialog.
TEST(Dialogs, EachIsModalOverTheFrameAndOnlyOkClosesIt) {
    ScratchFolder folder;
    VexlogSession vexlog(folder.Path());
    ASSERT_NE(vexlog.Frame(), nullptr);
    const struct {
        WORD command;
        const char* caption;
    } dialogs[] = {{ID_USER, "User"}, {ID_KEY, "Key"}, {ID_APP_ABOUT, "About VX"}};
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.caption);
        HWND dialog = OpenDialog(vexlog, d.command);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(WindowText(dialog), d.caption);
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), vexlog.Frame());
        EXPECT_FALSE(IsWindowEnabled(vexlog.Frame()));

        PostKey(dialog, VK_ESCAPE);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        // Twice, since a dialog manager may post, rather than send, the IDCANCEL for WM_CLOSE.
        HWND ok = GetDlgItem(dialog, IDOK);
        ASSERT_TRUE(WaitForPostedMessages(ok) && WaitForPostedMessages(ok))
            << "Esc or the close box closed the dialog";
        EXPECT_TRUE(IsWindowVisible(dialog));
        EXPECT_FALSE(IsWindowEnabled(vexlog.Frame()));

        CloseWithOk(vexlog, dialog);
    }
    vexlog.Post(WM_CLOSE);
    EXPECT_EQ(vexlog.WaitForExit(), 1u);
}

TEST(Dialogs, LegendNamesTheThreeColoursBesideTheirSwatches) {
    ScratchFolder folder;
    VexlogSession vexlog(folder.Path());
    ASSERT_NE(vexlog.Frame(), nullptr);
    HWND dialog = OpenDialog(vexlog, ID_KEY);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(StaticTexts(dialog), (std::vector<std::string>{"Start", "Stop", "Process"}));

    int swatchesShown = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_BITMAP &&
            SendMessageA(child, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0) {
            ++swatchesShown;
        }
    }
    EXPECT_EQ(swatchesShown, 3);
    CloseWithOk(vexlog, dialog);
}

TEST(Dialogs, LegendSwatchesAreTwentyFivePixelSquaresOfOneColourAt24Bits) {
    ProgramResources resources;
    ASSERT_NE(resources.Module(), nullptr);
    const struct {
        int id;
        BYTE red, green, blue;
    } swatches[] = {{IDB_END_SWATCH, 238, 17, 17},
                    {IDB_START_SWATCH, 51, 204, 0},
                    {IDB_BAR_SWATCH, 2, 96, 202}};
    for (const auto& s : swatches) {
        SCOPED_TRACE(s.id);
        HRSRC found = FindResourceA(resources.Module(), MAKEINTRESOURCEA(s.id), RT_BITMAP);
        ASSERT_NE(found, nullptr);
        const auto* header = static_cast<const BITMAPINFOHEADER*>(
            LockResource(LoadResource(resources.Module(), found)));
        EXPECT_EQ(header->biWidth, 25);
        EXPECT_EQ(header->biHeight, 25);
        ASSERT_EQ(header->biBitCount, 24);
        ASSERT_EQ(header->biCompression, static_cast<DWORD>(BI_RGB));
        const auto* pixels = reinterpret_cast<const BYTE*>(header) + header->biSize;
        const int rowLength = (25 * 3 + 3) / 4 * 4;
        int otherPixels = 0;
        for (int row = 0; row < 25; ++row) {
            for (int column = 0; column < 25; ++column) {
                const BYTE* pixel = pixels + row * rowLength + column * 3;
                otherPixels += pixel[0] != s.blue || pixel[1] != s.green || pixel[2] != s.red;
            }
        }
        EXPECT_EQ(otherPixels, 0);
    }
}

TEST(Dialogs, AboutShowsTheApplicationIconAndWhereFailuresAreWritten) {
    ScratchFolder folder;
    VexlogSession vexlog(folder.Path());
    ASSERT_NE(vexlog.Frame(), nullptr);
    HWND dialog = OpenDialog(vexlog, ID_APP_ABOUT);
    ASSERT_NE(dialog, nullptr);

    const std::string ending = "\nError logging to: " + (folder.Path() / "VXTrace.txt").string();
    std::string text;
    EXPECT_TRUE(WaitFor([&] {
        text = ItemText(dialog, IDC_ABOUT_TEXT);
        return text.size() > ending.size() && text.substr(text.size() - ending.size()) == ending;
    })) << text;
    EXPECT_NE(text.find("\n Contains SQLite, Boost and its own window kit\n"), std::string::npos)
        << text;

    HWND icon = nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            icon = child;
        }
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(SendMessageA(icon, STM_GETICON, 0, 0), 0);
    CloseWithOk(vexlog, dialog);
}

TEST(Dialogs, UserCreateAndDeleteChangeOnlyTheirOwnRowAndTheStateOutlivesTheDialog) {
    ScratchFolder folder;
    StoreBuilder((folder.Path() / "vx.db").string()).AddUser("OTHER\\someone");
    VexlogSession vexlog(folder.Path());
    ASSERT_NE(vexlog.Frame(), nullptr);
    UserDialog user(folder);
    const UserRows before = user.Rows();
    ASSERT_EQ(before.size(), 1u);

    user.Open(vexlog);
    ASSERT_NE(user.Window(), nullptr);
    ASSERT_TRUE(user.ShowsNotListed());
    user.PressUserButton();
    ASSERT_TRUE(user.ShowsListed());
    UserRows added = before;
    added.emplace(before.rbegin()->first + 1, AccountName());
    EXPECT_EQ(user.Rows(), added);
    CloseWithOk(vexlog, user.Window());

    user.Open(vexlog);
    ASSERT_NE(user.Window(), nullptr);
    EXPECT_TRUE(user.ShowsListed());
    user.PressUserButton();
    EXPECT_TRUE(user.ShowsNotListed());
    EXPECT_EQ(user.Rows(), before);
    CloseWithOk(vexlog, user.Window());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "VXTrace.txt"));
}

// An add that the store refuses because another viewer listed the account meanwhile must leave
// the dialog knowing that row, or Delete would remove nothing while saying "Not a VX user.".
TEST(Dialogs, UserListedElsewhereWhileTheDialogIsOpenIsRemovedByDelete) {
    ScratchFolder folder;
    const auto store = folder.Path() / "vx.db";
    VexlogSession vexlog(folder.Path());
    ASSERT_NE(vexlog.Frame(), nullptr);
    UserDialog user(folder);
    user.Open(vexlog);
    ASSERT_NE(user.Window(), nullptr);
    ASSERT_TRUE(user.ShowsNotListed());

    const int listedElsewhere = StoreBuilder(store.string()).AddUser(AccountName());
    user.PressUserButton();
    ASSERT_TRUE(user.ShowsListed());
    EXPECT_EQ(user.Rows(), (UserRows{{listedElsewhere, AccountName()}}));
    EXPECT_NE(FileText(folder.Path() / "VXTrace.txt").find(" SettingsDlg "), std::string::npos);

    user.PressUserButton();
    EXPECT_TRUE(user.ShowsNotListed());
    EXPECT_EQ(user.Rows(), UserRows{});
    CloseWithOk(vexlog, user.Window());
}

// The same for an account listed elsewhere after start-up but before the dialog opens.
TEST(Dialogs, UserListedElsewhereBeforeTheDialogOpensIsRemovedByDelete) {
    ScratchFolder folder;
    VexlogSession vexlog(folder.Path());
    ASSERT_NE(vexlog.Frame(), nullptr);
    StoreBuilder((folder.Path() / "vx.db").string()).AddUser(AccountName());
    UserDialog user(folder);
    user.Open(vexlog);
    ASSERT_NE(user.Window(), nullptr);
    ASSERT_TRUE(user.ShowsListed());

    user.PressUserButton();
    EXPECT_TRUE(user.ShowsNotListed());
    EXPECT_EQ(user.Rows(), UserRows{});
    CloseWithOk(vexlog, user.Window());
}

// Row IDs are 64-bit rowids, and the engine gives a removed account's rowid to the next row
// added. The account is listed under an ID beyond 32 bits; another viewer removes it while the
// dialog is open and a different account gets that ID: Delete must leave that account alone and
// show that this one is no longer listed.
TEST(Dialogs, UserDeleteLeavesTheRowOfAnotherAccountThatCameToCarryItsId) {
    ScratchFolder folder;
    const auto store = folder.Path() / "vx.db";
    const std::string id = "3000000000";
    StoreBuilder(store.string())
        .Execute(
            "CREATE TABLE VXLogUser(ID INTEGER PRIMARY KEY,UserName varchar(50) UNIQUE);"
            "INSERT INTO VXLogUser VALUES(" +
            id + ", '" + AccountName() + "');");
    VexlogSession vexlog(folder.Path());
    ASSERT_NE(vexlog.Frame(), nullptr);
    UserDialog user(folder);
    user.Open(vexlog);
    ASSERT_NE(user.Window(), nullptr);
    ASSERT_TRUE(user.ShowsListed());

    StoreBuilder(store.string())
        .Execute("DELETE FROM VXLogUser; INSERT INTO VXLogUser VALUES(" + id +
                 ", 'OTHER\\newcomer');");
    ASSERT_TRUE(user.PressUserButtonAndWait());
    EXPECT_TRUE(user.ShowsNotListed());
    EXPECT_EQ(user.Rows(), (UserRows{{3000000000LL, "OTHER\\newcomer"}}));
    CloseWithOk(vexlog, user.Window());
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "VXTrace.txt"));
}

// A Delete the store refuses (its write lock held by another program past the wait) leaves the
// account listed, and the dialog says so, with one record of the engine's text.
TEST(Dialogs, UserDeleteTheStoreRefusesLeavesTheUserListed) {
    ScratchFolder folder;
    const auto store = folder.Path() / "vx.db";
    StoreBuilder(store.string()).AddUser(AccountName());
    VexlogSession vexlog(folder.Path());
    ASSERT_NE(vexlog.Frame(), nullptr);
    UserDialog user(folder);
    user.Open(vexlog);
    ASSERT_NE(user.Window(), nullptr);
    ASSERT_TRUE(user.ShowsListed());
    const UserRows listed = user.Rows();

    {
        StoreBuilder writer(store.string());
        writer.Execute("BEGIN IMMEDIATE;");
        ASSERT_TRUE(user.PressUserButtonAndWait());
        EXPECT_TRUE(user.ShowsListed());
        writer.Execute("ROLLBACK;");
    }
    EXPECT_EQ(user.Rows(), listed);
    const std::string trace = FileText(folder.Path() / "VXTrace.txt");
    EXPECT_NE(trace.find(" SettingsDlg database is locked"), std::string::npos) << trace;
    EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 1) << trace;
    CloseWithOk(vexlog, user.Window());
}

}  // namespace
