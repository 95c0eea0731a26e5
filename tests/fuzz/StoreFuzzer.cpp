// Builds a small store from the input, the kinds a recorder, a hand edit or a failing disk may
// leave (tables or columns missing or extra, any declared type, values of every type and size,
// times as text, pages damaged, a write-ahead log not yet copied back), and runs the whole portable
// core on it: a window's load and lines, the layout and decorations, hit-testing, the details of
// every bar, both paint plans, the duration summary, probes and the recorded-user look-up, and the
// run index's read of the store and its look at the store's pages; then, as a writer may, runs
// are deleted (with the engine's secure deletion on or off, the deletion left in the log or not),
// and the index, once its look has been at the pages, is compared again. Nothing may crash or trip
// a sanitizer, the viewer may not change the store's files, and the run index must answer as the
// literal statements do wherever the engine finds the store whole.
#include "VXQuery/timeline/DetailsPaintPlan.h"
#include "VXQuery/timeline/DetailsPanel.h"
#include "VXQuery/store/DurationSummary.h"
#include "VXQuery/store/PeriodCounts.h"
#include "VXQuery/store/PeriodProbe.h"
#include "VXQuery/store/RecordedUsers.h"
#include "VXQuery/store/RunIndex.h"
#include "support/RunIndexTesting.h"
#include "VXQuery/store/SpanRuns.h"
#include "VXQuery/store/WindowFilter.h"
#include "VXQuery/timeline/TimelinePaintPlan.h"
#include "VXQuery/timeline/TimelineView.h"
#include "VXQuery/timeline/WindowLoad.h"
#include "vxshared/Identity.h"
#include "vxshared/StoreConnection.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The program directory of this process, on a memory file system where there is one, so that the
// engine's syncs cost nothing.
const std::string& Folder() {
    static const std::string folder = [] {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "vexlog-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        SetProgramDirectoryForTesting(pattern + "/");
        return pattern + "/";
    }();
    return folder;
}

std::string StoreFile() {
    return Folder() + "vx.db";
}

Store FuzzedStore() {
    return Store{StoreFile()};
}

std::string FileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void RemoveFiles() {
    std::error_code ignored;
    for (const char* name : {"vx.db", "vx.db-wal", "vx.db-shm", "vx.db-journal", "VXTrace.txt"}) {
        fs::remove(Folder() + name, ignored);
    }
}

// 2013-04-29 12:00:00, the middle of the times the input picks from.
constexpr double BaseJulianDay = 2456412.0;

const char* const Types[] = {"", " INTEGER", " REAL", " TEXT", " BLOB", " INTEGER PRIMARY KEY"};

const char* const ProcessColumns[] = {"ID",  "CreationTime", "Destruction",
                                      "CRC", "PathID",       "UserID"};

const std::int64_t Integers[] = {0,
                                 1,
                                 2,
                                 -1,
                                 -3,
                                 2147483647,
                                 2147483648,
                                 4294967295,
                                 4294967296,
                                 4294967301,
                                 -2147483648LL - 1,
                                 9223372036854775807LL,
                                 -9223372036854775807LL - 1};

const char* const Texts[] = {"2013-04-29 12:00:00",
                             "2013-04-29 12:10:00",
                             "2013-04-29T12:05:00",
                             "1000-01-01 00:00:00",
                             "not a time",
                             "C:\\Tools\\edit.exe",
                             "C:\\Program Files\\a \"b\",c.exe ",
                             "",
                             "HOST\\fuzz"};

// One value bound to a statement, of a type and size the input chooses.
void BindValue(FuzzedDataProvider& input, sqlite3_stmt* statement, int index) {
    switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0:
            sqlite3_bind_null(statement, index);
            break;
        case 1:
            sqlite3_bind_int64(statement, index, input.PickValueInArray(Integers));
            break;
        case 2:
            sqlite3_bind_int64(statement, index, input.ConsumeIntegral<std::int64_t>());
            break;
        case 3:  // a julian day within a day and a half of the base, to the minute or finer
            sqlite3_bind_double(statement, index,
                                BaseJulianDay + input.ConsumeIntegralInRange(-2000, 2000) / 1440.0 +
                                    input.ConsumeIntegralInRange(0, 59) / 86400.0);
            break;
        case 4:
            sqlite3_bind_double(statement, index, input.ConsumeFloatingPoint<double>());
            break;
        case 5:
            sqlite3_bind_text(statement, index, input.PickValueInArray(Texts), -1,
                              SQLITE_TRANSIENT);
            break;
        case 6: {
            const std::string text = input.ConsumeRandomLengthString(300);
            sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
            break;
        }
        default: {
            const std::string bytes = input.ConsumeRandomLengthString(40);
            sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_TRANSIENT);
            break;
        }
    }
}

void Execute(sqlite3* db, const std::string& sql) {
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// Rows of one table: each listed column gets a value the input chooses.
void FillTable(FuzzedDataProvider& input, sqlite3* db, const std::string& table,
               const std::vector<std::string>& columns, int maxRows) {
    std::string names;
    std::string marks;
    for (const std::string& column : columns) {
        names += (names.empty() ? "" : ",") + column;
        marks += marks.empty() ? "?" : ",?";
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       ("INSERT INTO " + table + "(" + names + ") VALUES(" + marks + ");").c_str(),
                       -1, &insert, nullptr);
    const int rows = input.ConsumeIntegralInRange(0, maxRows);
    for (int row = 0; row < rows && insert != nullptr; ++row) {
        for (int index = 1; index <= static_cast<int>(columns.size()); ++index) {
            BindValue(input, insert, index);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

// Process with each of its columns present or not, under any declared type, and one column of
// its own; Paths and VXLogUser present or not. True when the store has VXLogUser.
bool BuildStore(FuzzedDataProvider& input, bool writeAheadLog) {
    sqlite3* db = nullptr;
    sqlite3_open(StoreFile().c_str(), &db);
    Execute(db, "PRAGMA synchronous=OFF;");
    std::vector<std::string> processColumns;
    std::string declaration;
    for (const char* column : ProcessColumns) {
        if (input.ConsumeProbability<float>() < 0.9F) {
            processColumns.push_back(column);
            declaration += std::string(declaration.empty() ? "" : ",") + column +
                           input.PickValueInArray(Types);
        }
    }
    if (input.ConsumeBool()) {
        processColumns.push_back("Extra");
        declaration += std::string(declaration.empty() ? "" : ",") + "Extra";
    }
    if (!declaration.empty()) {
        Execute(db, "CREATE TABLE Process(" + declaration + ");");
    }
    if (input.ConsumeBool()) {
        Execute(db, "CREATE INDEX ProcessCreation ON Process(CreationTime);");
    }
    const bool paths = input.ConsumeProbability<float>() < 0.85F;
    if (paths) {
        Execute(db, std::string("CREATE TABLE Paths(ID") + input.PickValueInArray(Types) +
                        ",Directory" + input.PickValueInArray(Types) + ");");
    }
    const bool users = input.ConsumeBool();
    if (users) {
        Execute(db, "CREATE TABLE VXLogUser(ID INTEGER PRIMARY KEY,UserName varchar(50) UNIQUE);");
    }
    if (writeAheadLog) {
        Execute(db, "PRAGMA journal_mode=WAL;");
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
        sqlite3_wal_autocheckpoint(db, 0);
    }
    Execute(db, "BEGIN;");
    FillTable(input, db, "Process", processColumns, 48);
    if (paths) {
        FillTable(input, db, "Paths", {"ID", "Directory"}, 8);
    }
    if (users) {
        FillTable(input, db, "VXLogUser", {"ID", "UserName"}, 4);
    }
    Execute(db, "COMMIT;");
    if (input.ConsumeBool()) {
        Execute(db,
                "CREATE TABLE Filler(X); INSERT INTO Filler VALUES(randomblob(3000)), "
                "(randomblob(3000)), (randomblob(3000)); DROP TABLE Filler;");
    }
    sqlite3_close(db);
    return users;
}

// A writer deletes runs: all of them, those of a range of rowids, or one, with the engine's
// secure deletion on or off; in write-ahead-log mode it leaves the deletion in the log, or copies
// the log into the store file. False when it deletes nothing.
bool DeleteRuns(FuzzedDataProvider& input) {
    if (!input.ConsumeBool()) {
        return false;
    }
    sqlite3* db = nullptr;
    sqlite3_open(StoreFile().c_str(), &db);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, static_cast<int*>(nullptr));
    sqlite3_wal_autocheckpoint(db, 0);
    Execute(db, "PRAGMA synchronous=OFF;");
    Execute(db, std::string("PRAGMA secure_delete=") + (input.ConsumeBool() ? "1;" : "0;"));
    const std::string first = std::to_string(input.ConsumeIntegralInRange(0, 48));
    const std::string last = std::to_string(input.ConsumeIntegralInRange(0, 48));
    const char* const deletions[] = {
        "DELETE FROM Process;",
        "DELETE FROM Process WHERE rowid IN (SELECT rowid FROM Process ORDER BY rowid LIMIT ",
        "DELETE FROM Process WHERE rowid=(SELECT rowid FROM Process ORDER BY rowid LIMIT 1 "
        "OFFSET ",
    };
    const std::size_t deletion = input.ConsumeIntegralInRange<std::size_t>(0, 2);
    Execute(db, deletions[deletion] + (deletion == 0   ? std::string()
                                       : deletion == 1 ? last + " OFFSET " + first + ");"
                                                       : first + ");"));
    if (input.ConsumeBool()) {
        Execute(db, "PRAGMA wal_checkpoint(TRUNCATE);");
    }
    sqlite3_close(db);
    return true;
}

// Flips bytes of the built file, as a failing disk does.
void DamagePages(FuzzedDataProvider& input) {
    std::string bytes = FileBytes(StoreFile());
    const int flips = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < flips && !bytes.empty(); ++i) {
        const std::size_t at = input.ConsumeIntegralInRange<std::size_t>(0, bytes.size() - 1);
        bytes[at] = static_cast<char>(bytes[at] ^ input.ConsumeIntegralInRange(1, 255));
    }
    std::ofstream(StoreFile(), std::ios::binary | std::ios::trunc) << bytes;
}

// Executables as a table: a path that names one has an icon, a version block and a kind.
class FakeInspector : public ExecutableInspector {
  public:
    bool Exists(const std::string& path) override { return path.rfind("C:\\", 0) == 0; }
    IconHandle IconOf(const std::string& path) override {
        static int icon;
        return path.size() % 2 == 0 ? &icon : nullptr;
    }
    void ReadProductAndDescription(const std::string& path, std::string& product,
                                   std::string& description) override {
        if (path.size() % 3 != 0) {
            product = path.substr(path.size() / 2);
            description = "described";
        }
    }
    std::string BinaryKindText(const std::string&) override { return "64 bit executable"; }
};

class SilentStatus : public StatusLine {
  public:
    bool SetStatusText(const std::string&) override { return true; }
};

// The width of text at a fixed pitch, lines at CR LF.
class FixedPitchMeasurer : public TextMeasurer {
  public:
    Rect Measure(const std::string& text, const Rect& bounds) override {
        return Rect{bounds.left, bounds.top,
                    bounds.left + static_cast<std::int32_t>(text.size() % 4000) * 7,
                    bounds.top + 14 * 6};
    }
};

Time StartOfWindow(FuzzedDataProvider& input) {
    return boost::posix_time::time_from_string("2013-04-29 12:00:00") +
           boost::posix_time::minutes(input.ConsumeIntegralInRange(-1500, 1500));
}

// Every bar selected in turn, by a right click on its middle, and described.
void DescribeEveryBar(TimelineSession& shown, ExecutableInspector& inspector, RunIndex& index) {
    FixedPitchMeasurer measurer;
    DetailsPanel panel;
    const auto bars = shown.layout.bars;
    for (const auto& [id, bar] : bars) {
        const ViewPoint middle{bar.left + (bar.right - bar.left) / 2,
                               bar.top + (bar.bottom - bar.top) / 2};
        SelectBarAt(shown, middle, ViewPoint{0, 0});
        shown.selectedProcess = id;
        ViewSelectedProcess(panel, shown, inspector, index);
        PlanDetailsPaint(panel, shown, measurer);
    }
    PlanTimelinePaint(shown);
}

bool SameRuns(const ProcessWindow& a, const ProcessWindow& b) {
    return std::equal(a.assignmentList.begin(), a.assignmentList.end(), b.assignmentList.begin(),
                      b.assignmentList.end(), [](const ProcessSpan& x, const ProcessSpan& y) {
                          return x.id == y.id && x.creation == y.creation &&
                                 x.destruction == y.destruction;
                      });
}

bool SameSpanRuns(const std::vector<SpanRun>& a, const std::vector<SpanRun>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SpanRun& x, const SpanRun& y) {
                          return x.id == y.id && x.start == y.start && x.end == y.end &&
                                 x.crc == y.crc && x.user == y.user && x.path == y.path;
                      });
}

// Whether the engine finds the store whole, its indexes agreeing with its rows. A literal
// statement fails, or reads a damaged index's keys, wherever it meets the damage; the index's reads
// by rowid may never meet it. Only a whole store has one answer for both to give.
bool StoreIsWhole() {
    const StoreConnection connection(OpenStoreForReading(FuzzedStore()));
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(connection.Handle(), "PRAGMA integrity_check;", -1, &check, nullptr);
    const unsigned char* text =
        sqlite3_step(check) == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    const bool whole = text != nullptr && std::string(reinterpret_cast<const char*>(text)) == "ok";
    sqlite3_finalize(check);
    return whole;
}

// A few adjacent periods of up to two days each (or none long), answered from the index's memory
// and by the probes, and counted through the index and literally; the window's runs, and the runs
// of the periods' span, read through the index and literally; a total run time from the index's
// totals and summed over the store. On a damaged store every answer is still asked for, and only
// a whole store's are compared.
void CompareFastPaths(FuzzedDataProvider& input, const WindowBounds& filter, RunIndex& index) {
    const bool whole = StoreIsWhole();
    const auto expect = [whole](bool same) {
        if (whole && !same) {
            __builtin_trap();
        }
    };
    const Time from = StartOfWindow(input);
    const int hours = input.ConsumeIntegralInRange(0, 48);
    std::vector<Period> periods;
    for (int i = input.ConsumeIntegralInRange(1, 6); i > 0; --i) {
        const Time start = periods.empty() ? from : periods.back().to;
        periods.push_back({start, start + boost::posix_time::hours(hours)});
    }
    const auto remembered = PeriodsHoldingRuns(periods, index, RunIndex::WorkerWait);
    for (std::size_t i = 0; remembered && i < periods.size(); ++i) {
        const bool probed = PeriodHoldsRun(FuzzedStore(), periods[i].from, periods[i].to);
        expect(!(*remembered)[i] || *(*remembered)[i] == probed);
    }
    ProcessWindow literal;
    ProcessWindow fast;
    literal.filter = fast.filter = filter;
    const std::int32_t kept = ReadWindowRuns(FuzzedStore(), literal);
    expect(ReadWindowRuns(fast, index, RunIndex::WorkerWait) == kept && SameRuns(literal, fast));
    const std::vector<PeriodCount> counts = CountRunsOfPeriods(FuzzedStore(), periods);
    const std::optional<std::vector<PeriodCount>> fastCounts =
        CountRunsOfPeriods(periods, index, RunIndex::WorkerWait);
    expect(!fastCounts ||
           std::equal(counts.begin(), counts.end(), fastCounts->begin(), fastCounts->end(),
                      [](const PeriodCount& a, const PeriodCount& b) {
                          return a.runs == b.runs && a.inside == b.inside;
                      }));
    const std::vector<SpanRun> spanRuns = RunsOfSpan(FuzzedStore(), from, periods.back().to);
    expect(
        SameSpanRuns(spanRuns, RunsOfSpan(from, periods.back().to, index, RunIndex::WorkerWait)));
    const std::uint32_t crc = input.ConsumeBool() ? 7 : input.ConsumeIntegral<std::uint32_t>();
    const Duration total = TotalRunTime(FuzzedStore(), crc);
    const std::string summary = DurationSummary(FuzzedStore(), crc);
    expect(TotalRunTime(crc, index, RunIndex::WorkerWait) == total &&
           DurationSummary(crc, index, RunIndex::WorkerWait) == summary);
}

// The store's files as they are now.
struct StoreFiles {
    std::string store = FileBytes(StoreFile());
    std::string log = FileBytes(StoreFile() + "-wal");

    bool operator==(const StoreFiles& other) const {
        return store == other.store && log == other.log;
    }
};

// The viewer on the store, whose files are those of before; after a writer's deletion, before
// holds the files it left. The look is taken twice, since it shows a frame of the log from the
// look after the one that first saw it.
void RunViewer(FuzzedDataProvider& input, StoreFiles& before) {
    RunIndex index{FuzzedStore()};
    RunIndexTesting::Rebuild(index);
    FakeInspector inspector;
    SilentStatus status;
    TimelineSession shown;
    const WindowBounds filter = BuildWindowFilter(FuzzedStore(), shown.window, StartOfWindow(input),
                                                  input.ConsumeIntegralInRange(0, 4000));
    std::optional<TimelineLayout> loaded =
        LoadTimeline(RunSource(FuzzedStore()), {shown.window, filter, std::nullopt}, shown.caches,
                     inspector, status);
    if (loaded) {
        shown.layout = std::move(*loaded);
        shown.SetReady(true);
        DescribeEveryBar(shown, inspector, index);
    }
    CompareFastPaths(input, filter, index);
    RunIndexTesting::CheckStore(index);
    if (!(StoreFiles() == before)) {
        __builtin_trap();
    }
    if (DeleteRuns(input)) {
        before = StoreFiles();
        RunIndexTesting::CheckStore(index);
        RunIndexTesting::CheckStore(index);
        CompareFastPaths(input, filter, index);
    }
    LookUpRecordedUser(FuzzedStore(), input.PickValueInArray(Texts));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    RemoveFiles();
    const bool writeAheadLog = input.ConsumeBool();
    bool hasUserList = BuildStore(input, writeAheadLog);
    if (input.ConsumeBool()) {
        DamagePages(input);
        hasUserList = false;
    }
    // Start-up's look-up may add the user list to a store that lacks it; nothing else may write.
    StoreFiles before;
    LookUpRecordedUser(FuzzedStore(), "HOST\\fuzz");
    if (!hasUserList) {
        before = StoreFiles();
    }
    RunViewer(input, before);
    if (!(StoreFiles() == before)) {
        __builtin_trap();
    }
    return 0;
}
