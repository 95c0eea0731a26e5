// The real Vexlog.exe on stores that are missing, damaged, odd or unwritable, used the same way
// each time: a drill-down of a year, a typed jump, a page each way, a bar selected and described,
// the User dialog, and the close. Whatever the store, the program must survive, exit with 1, show
// what can be shown, leave one kind of trace record for each kind of failure, and leave vx.db as it
// was. Every store is built here, the damaged ones from a store the test built.
#include "VexlogSession.h"
#include "VXQuery/res/resource.h"
#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"
#include "support/StoreDamage.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

const char TypedStart[] = "2013-04-29 10:00";
// A load looks up each bar's executable on a connection of its own: for twenty thousand runs
// that takes most of a minute under Wine.
const DWORD LoadWait = 120000;
const COLORREF BarColour = RGB(2, 96, 202);
const COLORREF SelectedBarColour = RGB(2, 96, 96);
// On the bar of the run that starts first, which the line assignment puts on line 1: below its
// icon and its label.
const POINT OnFirstBar = {100, 39};

std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every row of a table in rowid order, one text a row, read without changing the store; "" when
// the table cannot be read.
std::string TableRows(const fs::path& store, const char* table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(store.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table + " ORDER BY rowid;").c_str(), -1,
                       &query, nullptr);
    std::string rows;
    while (sqlite3_step(query) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(query); ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, column));
            rows += text ? text : "NULL";
            rows += '|';
        }
        rows += '\n';
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

// The trace records of the program in folder as "module message", without the stamp and line
// number, each kind once, sorted.
Strings TraceKinds(const fs::path& folder) {
    std::set<std::string> kinds;
    std::istringstream lines(FileBytes(folder / "VXTrace.txt"));
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) {
            line.pop_back();
        }
        std::size_t at = 0;
        for (int field = 0; field < 3 && at != std::string::npos; ++field) {
            at = line.find(' ', at);
            at = at == std::string::npos ? at : at + 1;
        }
        if (at != std::string::npos) {
            kinds.insert(line.substr(at));
        }
    }
    return Strings(kinds.begin(), kinds.end());
}

fs::path StorePathIn(const fs::path& folder) {
    return folder / "vx.db";
}

// The recorder's usual store: one account listed, notepad and an executable that is gone, and
// runs in the window from 10:00 and in the one after it.
void AddUsualRuns(StoreBuilder& store) {
    store.AddUser("OTHER\\someone");
    store.AddPath("C:\\windows\\system32\\notepad.exe");
    store.AddPath("C:\\Program Files\\Gone\\gone.exe");
    store.AddRun({1, "2013-04-29 10:00:30", "2013-04-29 10:08:00", 1, 1, 77});
    store.AddRun({2, "2013-04-29 10:03:00", "2013-04-29 10:09:00", 2, 1, 78});
    store.AddRun({3, "2013-04-29 10:30:00", "2013-04-29 10:31:00", 1, 1, 77});
}

void BuildUsual(const fs::path& folder) {
    StoreBuilder store(StorePathIn(folder).string());
    AddUsualRuns(store);
}

void BuildNothing(const fs::path&) {}

void BuildEmptyFile(const fs::path& folder) {
    WriteFile(StorePathIn(folder), "");
}

void BuildRandomBytes(const fs::path& folder) {
    std::string bytes(8192, '\0');
    unsigned state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245 + 12345;
        byte = static_cast<char>(state >> 16);
    }
    WriteFile(StorePathIn(folder), bytes);
}

void BuildTextFile(const fs::path& folder) {
    WriteFile(StorePathIn(folder), "ID;CreationTime;Destruction\r\n1;2013-04-29 10:01;\r\n");
}

// Runs through the window, in creation order through an index on CreationTime, with enough
// rows that Process spans many pages: run 1 from 10:00:30 to 10:08, and two thousand short ones
// every half second after 10:00:40.
void BuildManyRuns(const fs::path& folder) {
    StoreBuilder store(StorePathIn(folder).string());
    AddUsualRuns(store);
    store.Execute("CREATE INDEX ProcessCreation ON Process(CreationTime);");
    store.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 2010) "
        "INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID) SELECT i, "
        "JULIANDAY('2013-04-29 10:00:40') + i / 172800.0, "
        "JULIANDAY('2013-04-29 10:00:41') + i / 172800.0, 77, 1, 1 FROM n;");
}

void BuildCutInHalf(const fs::path& folder) {
    BuildManyRuns(folder);
    CutInHalf(StorePathIn(folder).string());
}

void BuildDamagedPage(const fs::path& folder) {
    BuildManyRuns(folder);
    DamageMiddleLeaf(StorePathIn(folder).string(), "Process");
}

void BuildReadOnly(const fs::path& folder) {
    BuildUsual(folder);
    SetFileAttributesA(StorePathIn(folder).string().c_str(), FILE_ATTRIBUTE_READONLY);
}

void BuildStoreFolder(const fs::path& folder) {
    fs::create_directory(StorePathIn(folder));
}

// As root the folder's permissions do not bind, so the names the program would create there are
// taken by folders: the trace log, and the rollback journal every write of the store needs.
void BuildUnwritableFolder(const fs::path& folder) {
    BuildUsual(folder);
    fs::create_directory(folder / "VXTrace.txt");
    fs::create_directory(folder / "vx.db-journal");
}

void BuildWithoutPaths(const fs::path& folder) {
    BuildUsual(folder);
    StoreBuilder(StorePathIn(folder).string()).Execute("DROP TABLE Paths;");
}

void BuildWithoutUserList(const fs::path& folder) {
    StoreBuilder store(StorePathIn(folder).string());
    store.AddPath("C:\\windows\\system32\\notepad.exe");
    store.AddRun({1, "2013-04-29 10:00:30", "2013-04-29 10:08:00", 1, 1, 77});
}

// Process rebuilt with the given columns, keeping the usual rows' values of those columns.
void BuildProcessWith(const fs::path& folder, const std::string& columns) {
    BuildUsual(folder);
    StoreBuilder store(StorePathIn(folder).string());
    store.Execute("ALTER TABLE Process RENAME TO Recorded;");
    store.Execute("CREATE TABLE Process(" + columns + ");");
    std::string names;
    std::istringstream declared(columns);
    for (std::string column; std::getline(declared, column, ',');) {
        const std::string name = column.substr(column.find_first_not_of(' '));
        names += (names.empty() ? "" : ",") + name.substr(0, name.find(' '));
    }
    store.Execute("INSERT INTO Process(" + names + ") SELECT " + names + " FROM Recorded;");
    store.Execute("DROP TABLE Recorded;");
}

void BuildWithoutCrc(const fs::path& folder) {
    BuildProcessWith(folder,
                     "ID INTEGER, CreationTime REAL, Destruction REAL, PathID INTEGER, "
                     "UserID INTEGER");
}

void BuildWithoutDestruction(const fs::path& folder) {
    BuildProcessWith(folder,
                     "ID INTEGER, CreationTime REAL, CRC INTEGER, PathID INTEGER, "
                     "UserID INTEGER");
}

void BuildWithExtraColumns(const fs::path& folder) {
    BuildUsual(folder);
    StoreBuilder store(StorePathIn(folder).string());
    store.Execute("ALTER TABLE Process ADD COLUMN CommandLine TEXT;");
    store.Execute("ALTER TABLE Paths ADD COLUMN Size INTEGER;");
    store.Execute("UPDATE Process SET CommandLine='notepad.exe /p x.txt';");
}

// The julian days of run 2 written as the text a person reads: the comparisons with julian days
// never select it, so only the runs stored as numbers are shown.
void BuildTextTimes(const fs::path& folder) {
    BuildUsual(folder);
    StoreBuilder(StorePathIn(folder).string())
        .Execute(
            "UPDATE Process SET CreationTime=DATETIME(CreationTime), "
            "Destruction=DATETIME(Destruction) WHERE ID=2;");
}

// Rows a hand edit or an old recorder leaves: no start, no end, no path or one that is not there,
// IDs below 1 and twice, CRCs no checksum can be, a user nobody has. Run 1, which the test selects,
// carries a CRC beyond 32 bits.
void BuildOddRows(const fs::path& folder) {
    BuildUsual(folder);
    StoreBuilder store(StorePathIn(folder).string());
    store.Execute("UPDATE Process SET CRC=4294967301 WHERE ID=1;");
    store.Execute("INSERT INTO Paths(ID, Directory) VALUES(5, NULL);");
    store.Execute(
        "INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID) VALUES"
        "(10, NULL, JULIANDAY('2013-04-29 10:02:00'), 1, 1, 1),"
        "(11, JULIANDAY('2013-01-01 10:00:00'), NULL, 1, 1, 1),"
        "(12, JULIANDAY('2013-04-29 10:04:00'), JULIANDAY('2013-04-29 10:05:00'), NULL, NULL, 1),"
        "(13, JULIANDAY('2013-04-29 10:04:00'), JULIANDAY('2013-04-29 10:05:00'), -1, 99, 1),"
        "(14, JULIANDAY('2013-04-29 10:04:00'), JULIANDAY('2013-04-29 10:05:00'), 2, 5, 1),"
        "(0, JULIANDAY('2013-04-29 10:06:00'), JULIANDAY('2013-04-29 10:07:00'), 3, 1, 1),"
        "(-5, JULIANDAY('2013-04-29 10:06:00'), JULIANDAY('2013-04-29 10:07:00'), 3, 1, 1),"
        "(15, JULIANDAY('2013-04-29 10:06:00'), JULIANDAY('2013-04-29 10:07:00'), 3, 1, 1),"
        "(15, JULIANDAY('2013-04-29 10:06:00'), JULIANDAY('2013-04-29 10:07:00'), 3, 1, 1),"
        "(16, JULIANDAY('2013-04-29 10:06:00'), JULIANDAY('2013-04-29 10:07:00'), 3, 1, 42);");
}

// Executables whose paths are long, quoted, padded or not executables at all. The path of run 1,
// which the test selects, is more than 260 characters long and names a real file.
void BuildOddPaths(const fs::path& folder) {
    fs::path deep = folder;
    for (int level = 0; level < 4; ++level) {
        deep /= std::string(70, static_cast<char>('a' + level));
    }
    fs::create_directories(deep);
    const fs::path notepad = "C:\\windows\\system32\\notepad.exe";
    fs::copy_file(notepad, deep / "notepad.exe");
    fs::create_directory(folder / "folder.exe");
    WriteFile(folder / "text.exe", "This is not a program.\r\n");
    fs::copy_file(notepad, folder / "a,b.exe");
    const std::string paths[] = {
        (deep / "notepad.exe").string(), (folder / std::string(3000, 'x')).string() + ".exe",
        "\"" + notepad.string() + "\"",  (folder / "a,b.exe").string(),
        " " + notepad.string() + " ",    (folder / "folder.exe").string(),
        (folder / "text.exe").string(),
    };
    StoreBuilder store(StorePathIn(folder).string());
    store.AddUser("OTHER\\someone");
    int id = 1;
    for (const std::string& path : paths) {
        const int pathId = store.AddPath(path);
        const std::string start = "2013-04-29 10:0" + std::to_string(id - 1) + ":30";
        const std::string end = "2013-04-29 10:0" + std::to_string(id + 1) + ":00";
        store.AddRun({id++, start.c_str(), end.c_str(), pathId, 1, 77});
    }
}

// A recorder in write-ahead-log mode whose runs are all still in vx.db-wal.
void BuildWriteAheadLog(const fs::path& folder) {
    StoreBuilder store(StorePathIn(folder).string());
    store.UseWriteAheadLog();
    AddUsualRuns(store);
}

// Wine running as root lets a file marked read-only be written all the same. While the program
// runs, such a store is held open by the test in a way that lets others only read it, so that the
// program can open it for reading alone, as it could the read-only file on Windows.
class ReadOnlyHold {
  public:
    explicit ReadOnlyHold(const fs::path& store) {
        const DWORD attributes = GetFileAttributesA(store.string().c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
            !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            handle_ = CreateFileA(store.string().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
        }
    }
    ~ReadOnlyHold() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    ReadOnlyHold(const ReadOnlyHold&) = delete;
    ReadOnlyHold& operator=(const ReadOnlyHold&) = delete;

  private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// What the test compares of vx.db after the close.
enum class StoreCheck {
    Unchanged,        // every byte, of vx.db-wal too
    RunsUnchanged,    // Process and Paths: the user list was added at start-up
    OnlyTheUserList,  // a new store holding the user list alone
    StillAFolder,     // vx.db is the folder it was
};

struct HostileStore {
    const char* name;
    void (*build)(const fs::path& folder);
    bool loads;          // the typed jump shows runs; otherwise it says "No results."
    Strings months;      // the drill-down of 2013
    Strings traceKinds;  // each kind of trace record once, sorted
    StoreCheck check;
    bool pressCreate;  // the User dialog's Create is pressed too (in a store that refuses it)
};

const Strings April = {"2013-04"};

// What a store the engine cannot read at all leaves, sorted: every statement fails with the
// engine's reason, the julian days of a period too, since they are asked of the store.
Strings UnreadableStore(const std::string& reason) {
    return {"Control Error constructing query", "Control " + reason, "SettingsDlg " + reason,
            "VXQuery Error constructing query", "VXQuery " + reason};
}

const HostileStore Stores[] = {
    {"no vx.db",
     BuildNothing,
     false,
     {},
     {"Control no such table: Process", "VXQuery no such table: Process"},
     StoreCheck::OnlyTheUserList,
     false},
    {"empty file",
     BuildEmptyFile,
     false,
     {},
     {"Control no such table: Process", "VXQuery no such table: Process"},
     StoreCheck::OnlyTheUserList,
     false},
    {"random bytes",
     BuildRandomBytes,
     false,
     {},
     UnreadableStore("file is not a database"),
     StoreCheck::Unchanged,
     false},
    {"text file",
     BuildTextFile,
     false,
     {},
     UnreadableStore("file is not a database"),
     StoreCheck::Unchanged,
     false},
    {"cut in half",
     BuildCutInHalf,
     false,
     {},
     UnreadableStore("database disk image is malformed"),
     StoreCheck::Unchanged,
     false},
    {"damaged page in Process",
     BuildDamagedPage,
     true,
     April,
     {"Control database disk image is malformed", "VXQuery database disk image is malformed",
      "dursum database disk image is malformed"},
     StoreCheck::Unchanged,
     false},
    {"read-only vx.db",
     BuildReadOnly,
     true,
     April,
     {"SettingsDlg attempt to write a readonly database"},
     StoreCheck::Unchanged,
     true},
    {"vx.db a folder",
     BuildStoreFolder,
     false,
     {},
     UnreadableStore("unable to open database file"),
     StoreCheck::StillAFolder,
     false},
    {"program folder unwritable",
     BuildUnwritableFolder,
     true,
     April,
     {},
     StoreCheck::Unchanged,
     true},
    {"no Paths",
     BuildWithoutPaths,
     true,
     April,
     {"Draw no such table: Paths"},
     StoreCheck::Unchanged,
     false},
    {"no VXLogUser", BuildWithoutUserList, true, April, {}, StoreCheck::RunsUnchanged, false},
    {"Process without CRC",
     BuildWithoutCrc,
     true,
     April,
     {"VXTimeInfo no such column: CRC"},
     StoreCheck::Unchanged,
     false},
    {"Process without Destruction",
     BuildWithoutDestruction,
     false,
     {},
     {"Control no such column: Destruction", "VXQuery no such column: Destruction"},
     StoreCheck::Unchanged,
     false},
    {"extra columns", BuildWithExtraColumns, true, April, {}, StoreCheck::Unchanged, false},
    {"times as text", BuildTextTimes, true, April, {}, StoreCheck::Unchanged, false},
    {"odd rows",
     BuildOddRows,
     true,
     April,
     {"VXQuery Invalid ProcessID", "VXQuery time_from_string failed", "VXTimeInfo Invalid CRC"},
     StoreCheck::Unchanged,
     false},
    {"odd paths", BuildOddPaths, true, April, {}, StoreCheck::Unchanged, false},
    {"write-ahead log", BuildWriteAheadLog, true, April, {}, StoreCheck::Unchanged, false},
};

// One store's run of the program, the same steps whatever the store.
class HostileStoreRun {
  public:
    explicit HostileStoreRun(const HostileStore& store) : store_(store) {
        store.build(folder_.Path());
        storeBytes_ = FileBytes(Store());
        logBytes_ = FileBytes(Log());
        processRows_ = TableRows(Store(), "Process");
        pathRows_ = TableRows(Store(), "Paths");
    }

    ~HostileStoreRun() { SetFileAttributesA(Store().string().c_str(), FILE_ATTRIBUTE_NORMAL); }

    void Run() {
        const ReadOnlyHold hold(Store());
        vexlog_.emplace(folder_.Path());
        ASSERT_NE(vexlog_->Frame(), nullptr);
        timeline_ = vexlog_->Child(0, "VXScroll");
        DrillDownToMonths();
        JumpToTypedStart();
        if (store_.loads) {
            PageAndComeBack();
            DescribeFirstBar();
        }
        UseTheUserDialog();
        vexlog_->Post(WM_CLOSE);
        EXPECT_EQ(vexlog_->WaitForExit(), 1u);
        EXPECT_EQ(TraceKinds(folder_.Path()), store_.traceKinds);
        CheckStore();
    }

  private:
    fs::path Store() const { return StorePathIn(folder_.Path()); }
    fs::path Log() const { return folder_.Path() / "vx.db-wal"; }

    void Query(const std::string& text) const {
        vexlog_->TypeIntoDateBox(text);
        vexlog_->PostCommand(ID_QUERY);
    }

    // A drill-down empties the date box when it starts and fills the list before it returns to
    // the message loop, which must answer the driver's messages first.
    void DrillDownToMonths() const {
        Query("2013");
        ASSERT_TRUE(WaitFor([&] { return vexlog_->DateBoxText().empty(); }));
        EXPECT_EQ(vexlog_->DateBoxList(), store_.months);
    }

    void JumpToTypedStart() const {
        Query(TypedStart);
        const char* expected = store_.loads ? "Queried at " : "No results.";
        std::string status;
        EXPECT_TRUE(WaitFor(
            [&] {
                status = vexlog_->StatusText();
                return status.rfind(expected, 0) == 0;
            },
            LoadWait))
            << status;
        if (store_.loads) {
            EXPECT_TRUE(WaitFor([&] { return ScreenPixel(timeline_, OnFirstBar) == BarColour; }));
        }
    }

    // A page loads the next window, or a box says it holds nothing and the window stays.
    void Page(WORD command) const {
        const std::string before = vexlog_->DateBoxText();
        vexlog_->PostCommand(command);
        HWND box = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            box = vexlog_->WaitForDialog(0);
            return box != nullptr || vexlog_->DateBoxText() != before;
        }));
        if (box != nullptr) {
            const Strings texts = StaticTexts(box);
            EXPECT_NE(std::find(texts.begin(), texts.end(),
                                "There are no processes to be shown in the next period"),
                      texts.end());
            PressButton(box, IDOK);
            EXPECT_TRUE(WaitUntilGone(box));
        }
    }

    void PageAndComeBack() const {
        Page(ID_RIGHT);
        Page(ID_LEFT);
        EXPECT_TRUE(WaitFor([&] { return ScreenPixel(timeline_, OnFirstBar) == BarColour; }));
    }

    // Right click on the bar, then "View Process..." from its menu: the fourth item.
    void DescribeFirstBar() const {
        PostMessageA(timeline_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(OnFirstBar.x, OnFirstBar.y));
        HWND menu = vexlog_->WaitForTopLevel("#32768");
        ASSERT_NE(menu, nullptr);
        for (int item = 0; item < 3; ++item) {
            PostKey(menu, VK_DOWN);
        }
        PostKey(menu, VK_RETURN);
        EXPECT_TRUE(WaitUntilGone(menu));
        EXPECT_TRUE(
            WaitFor([&] { return ScreenPixel(timeline_, OnFirstBar) == SelectedBarColour; }));
    }

    void UseTheUserDialog() const {
        vexlog_->PostCommand(ID_USER);
        HWND dialog = vexlog_->WaitForDialog();
        ASSERT_NE(dialog, nullptr);
        const auto shownAsNotListed = [&] {
            return WindowText(GetDlgItem(dialog, IDC_USER_TEXT)) == "Not a VX user." &&
                   WindowText(GetDlgItem(dialog, IDC_USER_BUTTON)) == "Create";
        };
        EXPECT_TRUE(WaitFor(shownAsNotListed));
        if (store_.pressCreate) {
            PressButton(dialog, IDC_USER_BUTTON);
            ASSERT_TRUE(WaitForPostedMessages(GetDlgItem(dialog, IDOK)));
            EXPECT_TRUE(WaitFor(shownAsNotListed));
        }
        PressButton(dialog, IDOK);
        EXPECT_TRUE(WaitUntilGone(dialog));
    }

    void CheckStore() const {
        switch (store_.check) {
            case StoreCheck::Unchanged:
                EXPECT_TRUE(FileBytes(Store()) == storeBytes_) << "vx.db changed";
                EXPECT_TRUE(FileBytes(Log()) == logBytes_) << "vx.db-wal changed";
                break;
            case StoreCheck::RunsUnchanged:
                EXPECT_EQ(TableRows(Store(), "Process"), processRows_);
                EXPECT_EQ(TableRows(Store(), "Paths"), pathRows_);
                EXPECT_EQ(StoreTableNames(Store().string()), "Process,Paths,VXLogUser");
                break;
            case StoreCheck::OnlyTheUserList:
                EXPECT_EQ(StoreTableNames(Store().string()), "VXLogUser");
                break;
            case StoreCheck::StillAFolder:
                EXPECT_TRUE(fs::is_directory(Store()));
                EXPECT_TRUE(fs::is_empty(Store()));
                break;
        }
    }

    const HostileStore& store_;
    ScratchFolder folder_;
    std::string storeBytes_;
    std::string logBytes_;
    std::string processRows_;
    std::string pathRows_;
    std::optional<VexlogSession> vexlog_;
    HWND timeline_ = nullptr;
};

TEST(HostileStores, EachSurvivesReportsWhatFailedShowsWhatItCanAndChangesNothing) {
    for (const HostileStore& store : Stores) {
        SCOPED_TRACE(store.name);
        HostileStoreRun(store).Run();
    }
}

// The bars' colour somewhere along a row of the view's client area, sampled every few pixels.
bool RowShowsABar(HWND view, int y) {
    RECT client = {};
    GetClientRect(view, &client);
    for (int x = 0; x < client.right; x += 4) {
        if (ScreenPixel(view, POINT{x, y}) == BarColour) {
            return true;
        }
    }
    return false;
}

// Twenty thousand runs of a minute and a half, one every 25 ms, need some 3,600 lines: the window
// loads, the view scrolls to its last line and paints it there.
TEST(HostileStores, WindowOfTwentyThousandRunsLoadsScrollsToItsLastLineAndPaintsIt) {
    ScratchFolder folder;
    {
        StoreBuilder store(StorePathIn(folder.Path()).string());
        store.Execute("DROP TABLE Process;");
        store.Execute(
            "CREATE TABLE Process(ID INTEGER PRIMARY KEY, CreationTime REAL, Destruction REAL, "
            "CRC INTEGER, PathID INTEGER, UserID INTEGER);");
        store.Execute("CREATE INDEX ProcessCreation ON Process(CreationTime);");
        store.AddUser("OTHER\\someone");
        store.AddPath("C:\\windows\\system32\\notepad.exe");
        store.Execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID) SELECT i, "
            "JULIANDAY('2013-04-29 10:00:00') + i * 0.025 / 86400, "
            "JULIANDAY('2013-04-29 10:01:30') + i * 0.025 / 86400, 77, 1, 1 FROM n;");
    }
    VexlogSession vexlog(folder.Path());
    ASSERT_NE(vexlog.Frame(), nullptr);
    HWND timeline = vexlog.Child(0, "VXScroll");
    vexlog.TypeIntoDateBox(TypedStart);
    vexlog.PostCommand(ID_QUERY);
    ASSERT_TRUE(
        WaitFor([&] { return vexlog.StatusText().rfind("Queried at ", 0) == 0; }, LoadWait));

    PostMessageA(timeline, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    RECT client = {};
    GetClientRect(timeline, &client);
    // The last line's bars end 91 units above the bottom of the scrolled area: their lowest row of
    // pixels, below the icons and labels, shows them and the row after the next shows none.
    const int lastLineBottom = client.bottom - 92;
    EXPECT_TRUE(WaitFor(
        [&] {
            return RowShowsABar(timeline, lastLineBottom) &&
                   !RowShowsABar(timeline, lastLineBottom + 2);
        },
        LoadWait));
    vexlog.Post(WM_CLOSE);
    EXPECT_EQ(vexlog.WaitForExit(), 1u);
    EXPECT_EQ(TraceKinds(folder.Path()), Strings{});
}

// The User dialog of one viewer: opened, its state read, its button pressed, closed.
class UserDialogOf {
  public:
    explicit UserDialogOf(const VexlogSession& vexlog) : vexlog_(vexlog) {
        vexlog.PostCommand(ID_USER);
        dialog_ = vexlog.WaitForDialog();
    }
    ~UserDialogOf() {
        PressButton(dialog_, IDOK);
        WaitUntilGone(dialog_);
    }
    UserDialogOf(const UserDialogOf&) = delete;
    UserDialogOf& operator=(const UserDialogOf&) = delete;

    HWND Window() const { return dialog_; }
    bool Shows(const char* button) const {
        return WaitFor([&] { return WindowText(GetDlgItem(dialog_, IDC_USER_BUTTON)) == button; });
    }
    void Press() const {
        PressButton(dialog_, IDC_USER_BUTTON);
        WaitForPostedMessages(GetDlgItem(dialog_, IDOK));
    }

  private:
    const VexlogSession& vexlog_;
    HWND dialog_ = nullptr;
};

// Both viewers start before either changes the list; each dialog looks the account up anew.
TEST(HostileStores, UserAddedInOneViewerIsSeenAndRemovedInAnother) {
    ScratchFolder folder;
    BuildUsual(folder.Path());
    VexlogSession first(folder.Path());
    VexlogSession second(folder.Path());
    ASSERT_NE(first.Frame(), nullptr);
    ASSERT_NE(second.Frame(), nullptr);
    const std::string listed = TableRows(StorePathIn(folder.Path()), "VXLogUser");
    {
        UserDialogOf user(first);
        ASSERT_NE(user.Window(), nullptr);
        ASSERT_TRUE(user.Shows("Create"));
        user.Press();
        EXPECT_TRUE(user.Shows("Delete"));
    }
    EXPECT_NE(TableRows(StorePathIn(folder.Path()), "VXLogUser"), listed);
    {
        UserDialogOf user(second);
        ASSERT_NE(user.Window(), nullptr);
        EXPECT_TRUE(user.Shows("Delete"));
        user.Press();
        EXPECT_TRUE(user.Shows("Create"));
    }
    EXPECT_EQ(TableRows(StorePathIn(folder.Path()), "VXLogUser"), listed);
    {
        UserDialogOf user(first);
        ASSERT_NE(user.Window(), nullptr);
        EXPECT_TRUE(user.Shows("Create"));
    }
    for (const VexlogSession* vexlog : {&first, &second}) {
        vexlog->Post(WM_CLOSE);
        EXPECT_EQ(vexlog->WaitForExit(), 1u);
    }
    EXPECT_EQ(TraceKinds(folder.Path()), Strings{});
}

// A pipe of this test that takes a connection and never answers it: whatever opens it and reads
// waits for good.
class SilentPipe {
  public:
    explicit SilentPipe(const std::string& name)
        : pipe_(CreateNamedPipeA(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                 4096, 4096, 0, nullptr)) {}
    ~SilentPipe() {
        if (pipe_ != INVALID_HANDLE_VALUE) {
            CloseHandle(pipe_);
        }
    }
    SilentPipe(const SilentPipe&) = delete;
    SilentPipe& operator=(const SilentPipe&) = delete;
    bool Listens() const { return pipe_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE pipe_;
};

// Paths a store may hold that name no file to inspect: a pipe that never answers, a device, a
// relative name (which the loader would find beside the program and the other calls in the
// current folder), and a share on a server that does not answer. The load ends in the time it
// allows the network at most, every such bar shows its path without an icon, and only the
// executable named by its full path shows its icon.
TEST(HostileStores, PathsOfDevicesRelativeNamesAndSilentServersNeverHoldUpALoad) {
    ScratchFolder folder;
    const fs::path notepad = "C:\\windows\\system32\\notepad.exe";
    fs::copy_file(notepad, folder.Path() / "local.exe");
    fs::copy_file(notepad, folder.Path() / "relative.exe");
    const std::string pipeName = "\\\\.\\pipe\\vexlog-e2e-silent";
    SilentPipe pipe(pipeName);
    ASSERT_TRUE(pipe.Listens());
    const std::string paths[] = {
        (folder.Path() / "local.exe").string(),
        "relative.exe",
        pipeName,
        "\\\\?\\GLOBALROOT\\Device\\Null",
        "\\\\192.0.2.1\\share\\x.exe",
    };
    {
        StoreBuilder store(StorePathIn(folder.Path()).string());
        store.AddUser("OTHER\\someone");
        int id = 1;
        for (const std::string& path : paths) {
            const int pathId = store.AddPath(path);
            const std::string start = "2013-04-29 10:00:0" + std::to_string(id);
            store.AddRun({id++, start.c_str(), "2013-04-29 10:08:00", pathId, 1, 77});
        }
    }
    VexlogSession vexlog(folder.Path());
    ASSERT_NE(vexlog.Frame(), nullptr);
    HWND timeline = vexlog.Child(0, "VXScroll");
    vexlog.TypeIntoDateBox(TypedStart);
    const DWORD start = GetTickCount();
    vexlog.PostCommand(ID_QUERY);
    ASSERT_TRUE(WaitFor([&] { return vexlog.StatusText().rfind("Queried at ", 0) == 0; }, 30000));
    EXPECT_LT(GetTickCount() - start, 4000u);

    // The upper part of each bar's icon place, above its label: line L's bar begins L seconds
    // into the window and has its top at 41 L - 40.
    for (int line = 1; line <= 5; ++line) {
        const int top = 41 * line - 40;
        const RECT iconTop = {line + 5, top + 5, line + 36, top + 13};
        const auto showsIcon = [&] {
            const std::vector<COLORREF> pixels = ScreenPixels(timeline, iconTop);
            return !pixels.empty() && std::any_of(pixels.begin(), pixels.end(), [](COLORREF pixel) {
                return pixel != BarColour;
            });
        };
        const auto showsBar = [&] {
            const std::vector<COLORREF> pixels = ScreenPixels(timeline, iconTop);
            return !pixels.empty() && std::all_of(pixels.begin(), pixels.end(), [](COLORREF pixel) {
                return pixel == BarColour;
            });
        };
        EXPECT_TRUE(
            WaitFor(line == 1 ? std::function<bool()>(showsIcon) : std::function<bool()>(showsBar)))
            << paths[line - 1];
    }
    vexlog.Post(WM_CLOSE);
    EXPECT_EQ(vexlog.WaitForExit(), 1u);
    EXPECT_EQ(TraceKinds(folder.Path()), Strings{});
}

}  // namespace
