// The report tool's commands against the literal statements on random stores: runs and totals
// against the window load of the same span, find against every ended run filtered and ordered
// here; the formats as a reader reads them back; the exit statuses and error lines; a store the
// tool must neither create nor write, and one a writer holds.
#include "CsvReader.h"
#include "JsonReader.h"
#include "support/StoreBuilder.h"
#include "support/StoreDamage.h"
#include "support/TestEnvironment.h"
#include "VXQuery/report/ExitStatus.h"
#include "VXQuery/report/PathMatch.h"
#include "VXQuery/report/TerminalText.h"
#include "VXQuery/store/RunSearch.h"
#include "VXQuery/store/SpanTotals.h"
#include "vxreport/ReportRun.h"
#include "vxshared/ProgramVersion.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

namespace {

// The exit status and the standard output and error of one run of the tool.
struct ToolAnswer {
    int status;
    std::string out;
    std::string err;
};

// Parses the arguments as the command line would; a parse failure returns ExitUsage with the
// parser's error and runs nothing, otherwise both streams are captured.
ToolAnswer Report(const std::vector<std::string>& arguments) {
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (!parsed.line) {
        return {ExitUsage, "", parsed.error};
    }
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunReport(*parsed.line, {out, err, false, false});
    return {status, out.str(), err.str()};
}

// Records a failure when the run did not succeed or its output is not strict CSV, then returns no
// records, so a caller's size check fails instead of reading a missing record.
std::vector<CsvRecord> CsvOf(const ToolAnswer& answer) {
    EXPECT_EQ(answer.status, ExitDone) << answer.err;
    const auto records = ReadCsv(answer.out);
    EXPECT_TRUE(records.has_value()) << answer.out;
    return records.value_or(std::vector<CsvRecord>{});
}

// Paths that differ in the case of their letters and in bytes above 0x7F.
const char* const Paths[] = {
    "C:\\Windows\\notepad.exe",   "C:\\WINDOWS\\NOTEPAD.EXE", "D:\\Tools\\Caf\xe9.exe",
    "D:\\Tools\\CAF\xc9.exe",     "E:\\x\\a,b \"q\".exe",     "C:\\Program Files\\Note\\np.exe",
    "D:\\Tools\\Caf\xc3\xa9.exe",
};

// Runs near a few instants, some at the same time, some without an end, some whose user or path
// row is gone; their rowids out of creation order.
void FillRandomStore(unsigned seed) {
    // The seed makes each store the same on every run; pick(n) gives 0 to n - 1.
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    StoreBuilder store(TestStorePath());
    std::vector<int> pathIds;
    for (const char* path : Paths) {
        pathIds.push_back(store.AddPath(path));
    }
    const int user = store.AddUser("HOST\\someone");
    const char* const anchors[] = {"2013-04-29 12:00:00", "2013-04-29 12:17:00",
                                   "2013-04-30 00:00:00", "2013-05-02 08:30:00"};
    // One transaction around the 120 inserts.
    store.Execute("BEGIN;");
    for (int id = 1; id <= 120; ++id) {
        // One run in three starts exactly at an anchor, so runs tie on creation time; the others
        // start up to an hour before or after it, as the engine computes the time.
        const std::string creation =
            store.QueryText(std::string("SELECT DATETIME('") + anchors[pick(4)] + "','" +
                            std::to_string(pick(3) == 0 ? 0 : pick(7200) - 3600) + " seconds');");
        // The end is 0 to 4999 seconds after the start, so some runs end inside a span and some
        // cross its bounds.
        const std::string end = store.QueryText("SELECT DATETIME('" + creation + "','+" +
                                                std::to_string(pick(5000)) + " seconds');");
        // 37 and 121 share no factor, so IDs 1 to 120 give 120 distinct rowids in 1 to 120, never
        // 0, in shuffled order, e.g. ID 1 gives 37 and ID 4 gives 148 - 121 = 27.
        const int row = (id * 37) % 121;
        RunRow run{row,
                   creation.c_str(),
                   pick(8) == 0 ? nullptr : end.c_str(),
                   pick(10) == 0 ? 99 : pathIds[pick(7)],
                   pick(10) == 0 ? 77 : user,
                   static_cast<unsigned>(pick(3)) * 2147483648u + 5};
        store.AddRun(run);
    }
    store.Execute("COMMIT;");
}

using ToolTest = StoreTest;

// The IDs, times and paths the window load's statement keeps for a span, by creation then ID.
std::vector<std::vector<std::string>> LiteralRuns(const std::string& from, const std::string& to) {
    StoreBuilder store(TestStorePath());
    // The bounds go into the statement as Julian day numbers the engine computed, so the
    // comparisons use the stored values exactly.
    const std::string s = store.QueryText("SELECT JULIANDAY('" + from + "');");
    const std::string e = store.QueryText("SELECT JULIANDAY('" + to + "');");
    StoreConnection connection(TestStore());
    // Kept: runs started strictly inside the span, ended strictly inside it, or covering the whole
    // of it; runs without an end can only enter by the first test.
    StoreStatement rows(
        connection,
        "SELECT Process.ID,DATETIME(CreationTime),DATETIME(Destruction),"
        "(SELECT Directory FROM Paths WHERE Paths.ID=PathID) FROM Process"
        " WHERE ( CreationTime>" +
            s + " AND CreationTime<" + e + ") OR ( Destruction<" + e + " AND Destruction>" + s +
            " AND Destruction NOTNULL) OR ( CreationTime<" + s + " AND Destruction>" + e +
            " AND Destruction NOTNULL)  ORDER BY CreationTime,Process.ID;",
        __LINE__, "test");
    std::vector<std::vector<std::string>> runs;
    while (rows.Step()) {
        // Runs whose end the engine cannot turn into a time are dropped after the query, and a
        // gone path becomes the empty text.
        if (rows.ColumnText(2) != nullptr) {
            const char* path = rows.ColumnText(3);
            runs.push_back({rows.ColumnText(0), rows.ColumnText(1), rows.ColumnText(2),
                            path != nullptr ? path : ""});
        }
    }
    return runs;
}

// Whole seconds from from to to, negative when to comes first.
long long Seconds(const std::string& from, const std::string& to) {
    return (boost::posix_time::time_from_string(to) - boost::posix_time::time_from_string(from))
        .total_seconds();
}

// For each seed, span and match text, the runs command in CSV must list the literal statement's
// runs filtered by PathContains, in their order, and the totals command must give per path the
// count and the seconds inside the span summed from those runs.
TEST_F(ToolTest, RunsAndTotalsAreTheWindowLoadsRuns) {
    const std::pair<const char*, const char*> spans[] = {
        {"2013-04-29 12:00:00", "2013-04-29 12:17:00"},
        {"2013-04-29 00:00:00", "2013-04-30 00:00:00"},
        {"2013-04-29 12:17:00", "2013-05-03 00:00:00"},
        {"2013-04-30 00:00:00", "2013-04-30 00:00:00"},
    };
    for (unsigned seed = 1; seed <= 4; ++seed) {
        RemoveStoreAndTrace();
        FillRandomStore(seed);
        for (const auto& [from, to] : spans) {
            // The empty match text is found in every path, so the first pass keeps every run.
            for (const std::string match : {"", "notepad", "caf\xe9"}) {
                SCOPED_TRACE(std::to_string(seed) + " " + from + " " + to + " " + match);
                std::vector<std::vector<std::string>> expected = LiteralRuns(from, to);
                expected.erase(
                    std::remove_if(expected.begin(), expected.end(),
                                   [&](const auto& run) { return !PathContains(run[3], match); }),
                    expected.end());
                const auto runs = CsvOf(Report({"--store", TestStorePath(), "runs", "--from", from,
                                                "--to", to, "--match", match, "--format", "csv"}));
                // One header record plus one record per expected run.
                ASSERT_EQ(runs.size(), expected.size() + 1);
                std::map<std::string, std::pair<long long, long long>> totals;  // runs, seconds
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    const CsvRecord& run = runs[i + 1];
                    // The CSV columns are id, start, end, seconds, crc, user, path; the crc and
                    // user columns are not checked here.
                    EXPECT_EQ(*run[0], expected[i][0]);
                    EXPECT_EQ(*run[1], expected[i][1]);
                    EXPECT_EQ(*run[2], expected[i][2]);
                    EXPECT_EQ(std::stoll(*run[3]), Seconds(expected[i][1], expected[i][2]));
                    EXPECT_EQ(*run[6], expected[i][3]);
                    // Both times are YYYY-MM-DD HH:MM:SS text, where string order is time order,
                    // so max and min clip a run to the span; e.g. a run 11:50 to 12:05 in a span
                    // 12:00 to 12:17 counts 300 seconds.
                    const std::string inFrom = std::max<std::string>(expected[i][1], from);
                    const std::string inTo = std::min<std::string>(expected[i][2], to);
                    auto& total = totals[expected[i][3]];
                    ++total.first;
                    // A run lying wholly outside the clip counts as zero seconds, not a negative
                    // number.
                    total.second += std::max(0LL, Seconds(inFrom, inTo));
                }
                const auto rows = CsvOf(Report({"--store", TestStorePath(), "totals", "--from",
                                                from, "--to", to, "--match", match}));
                ASSERT_EQ(rows.size(), totals.size() + 1);
                for (std::size_t i = 1; i < rows.size(); ++i) {
                    // at throws when the tool names a path not expected, which fails the test.
                    const auto& total = totals.at(*rows[i][0]);
                    EXPECT_EQ(std::stoll(*rows[i][1]), total.first);
                    EXPECT_EQ(std::stoll(*rows[i][2]), total.second);
                    if (i > 1) {
                        // Totals come most seconds first.
                        EXPECT_GE(std::stoll(*rows[i - 1][2]), std::stoll(*rows[i][2]));
                    }
                }
            }
        }
    }
}

// Rows no recorder writes but a store may hold: times as text the engine cannot read, in the year
// 1200 or 1300, or with a fraction of a second; a path holding a NUL, a path that is gone, and a
// path stored as a number beside the same digits as text.
void AddOddRuns() {
    StoreBuilder store(TestStorePath());
    const int nul = store.AddPath("C:\\x.exe");
    store.Execute("UPDATE Paths SET Directory=CAST(x'433a5c00792e657865' AS TEXT) WHERE ID=" +
                  std::to_string(nul) + ";");
    store.Execute(
        "INSERT INTO Process(ID,CreationTime,Destruction,PathID,UserID,CRC) VALUES"
        "(500,'garbage',JULIANDAY('2013-04-29 12:10:00'),1,1,5),"
        "(501,JULIANDAY('2013-04-29 12:05:00'),'garbage',1,1,5),"
        "(502,JULIANDAY('1200-01-01 00:00:00'),JULIANDAY('2013-04-29 12:08:00'),2,1,5),"
        "(503,JULIANDAY('2013-04-29 12:01:00'),JULIANDAY('2013-04-29 12:02:00')," +
        std::to_string(nul) +
        ",1,5),"
        "(504,JULIANDAY('2013-04-29 12:03:00'),JULIANDAY('2013-04-29 12:09:00'),999,1,5),"
        "(505,JULIANDAY('2013-04-29 12:04:59.9996'),JULIANDAY('2013-04-29 12:06:00.4'),1,1,5),"
        "(506,JULIANDAY('2013-04-29 12:01:00'),JULIANDAY('1300-01-01'),1,1,5),"
        "(507,JULIANDAY('2013-04-29 12:02:00'),JULIANDAY('2013-04-29 12:03:00'),998,1,5),"
        "(508,JULIANDAY('2013-04-29 12:02:00'),JULIANDAY('2013-04-29 12:04:00'),997,1,5);");
    store.Execute("INSERT INTO Paths(ID,Directory) VALUES(998,123),(997,'123');");
}

// Paths.ID made a plain column, as a store may declare it, with a second row for ID 1 after the
// first: the runs of ID 1 still read the first row as their path.
void UnkeyPaths() {
    StoreBuilder store(TestStorePath());
    store.Execute(
        "CREATE TABLE Loose(ID INTEGER, Directory TEXT);"
        "INSERT INTO Loose SELECT ID,Directory FROM Paths ORDER BY ID;"
        "INSERT INTO Loose VALUES(1,'Z:\\other.exe');"
        "DROP TABLE Paths; ALTER TABLE Loose RENAME TO Paths;");
}

// On random stores with the odd runs added, and for seed 7 with Paths unkeyed, TotalsOfSpan with a
// match text must equal TotalsByPath computed from RunsOfSpan filtered here, field by field and in
// the same order.
TEST_F(ToolTest, TotalsOfASpanAreTheSumsOfItsRunsOnOddStoresToo) {
    const std::pair<const char*, const char*> spans[] = {
        {"2013-04-29 12:00:00", "2013-04-29 12:17:00"},
        {"2013-04-28 00:00:00", "2013-05-03 00:00:00"},
    };
    for (unsigned seed = 5; seed <= 7; ++seed) {
        RemoveStoreAndTrace();
        FillRandomStore(seed);
        AddOddRuns();
        if (seed == 7) {
            UnkeyPaths();
        }
        for (const auto& [from, to] : spans) {
            for (const std::string match : {"", "NOTEPAD", "x.exe", "caf\xe9", "other"}) {
                SCOPED_TRACE(std::to_string(seed) + " " + from + " " + match);
                const Time start = boost::posix_time::time_from_string(from);
                const Time end = boost::posix_time::time_from_string(to);
                std::vector<SpanRun> runs = RunsOfSpan(TestStore(), start, end);
                runs.erase(std::remove_if(
                               runs.begin(), runs.end(),
                               [&](const SpanRun& run) { return !PathContains(run.path, match); }),
                           runs.end());
                // The expected totals come from the run by run path, so this compares the two ways
                // the store code reaches totals rather than a literal statement.
                const std::vector<PathTotal> expected = TotalsByPath(runs, start, end);
                const std::vector<PathTotal> totals = TotalsOfSpan(TestStore(), start, end, match);
                ASSERT_EQ(totals.size(), expected.size());
                for (std::size_t i = 0; i < totals.size(); ++i) {
                    EXPECT_EQ(totals[i].path, expected[i].path);
                    EXPECT_EQ(totals[i].runs, expected[i].runs);
                    EXPECT_EQ(totals[i].inside, expected[i].inside);
                    EXPECT_EQ(totals[i].earliestStart, expected[i].earliestStart);
                    EXPECT_EQ(totals[i].latestEnd, expected[i].latestEnd);
                }
            }
        }
    }
}

// The IDs and paths of the ended runs the engine orders from the time on (nothing: the whole
// store) as a search orders them; the path is left to the test.
std::vector<std::pair<std::string, std::string>> OrderedRuns(const std::string& direction,
                                                             const char* time) {
    // --before turns the comparison and both orderings around; with no direction the time is not
    // read at all, so it may be null.
    const bool backwards = direction == "--before";
    std::string sql =
        "SELECT ID,(SELECT Directory FROM Paths WHERE Paths.ID=PathID) FROM Process"
        " WHERE DATETIME(Destruction) NOTNULL";
    if (!direction.empty()) {
        // The comparison is strict, so runs created exactly at the time are left out.
        sql += std::string(" AND CreationTime") + (backwards ? "<" : ">") + "JULIANDAY('" + time +
               "')";
    }
    sql += backwards ? " ORDER BY CreationTime DESC,ID DESC;" : " ORDER BY CreationTime,ID;";
    StoreConnection connection(TestStore());
    StoreStatement rows(connection, sql, __LINE__, "test");
    std::vector<std::pair<std::string, std::string>> runs;
    while (rows.Step()) {
        const char* path = rows.ColumnText(1);
        runs.emplace_back(rows.ColumnText(0), path != nullptr ? path : "");
    }
    return runs;
}

// find with --limit 7 must give the first seven runs of the engine's order that match the text,
// for each direction and time, with Paths keyed and unkeyed.
TEST_F(ToolTest, FindGivesTheMatchingRunsInCreationOrderFromTheTime) {
    const char* const times[] = {"2013-04-29 12:00:00", "2013-04-29 12:17:00",
                                 "2013-04-30 00:00:00"};
    for (const bool keyed : {true, false}) {
        RemoveStoreAndTrace();
        FillRandomStore(9);
        AddOddRuns();
        if (!keyed) {
            UnkeyPaths();
        }
        for (const std::string text : {"NOTEPAD", "caf\xe9", "\xc9", "\xa9.EXE", ",b \"", "exe",
                                       "x.exe", "other", "absent"}) {
            for (const char* time : times) {
                for (const std::string direction : {"--after", "--before", ""}) {
                    SCOPED_TRACE(text + " " + time + " " + direction + (keyed ? "" : " unkeyed"));
                    std::vector<std::string> expected;
                    for (const auto& [id, path] : OrderedRuns(direction, time)) {
                        // At most seven, as --limit 7 asks.
                        if (PathContains(path, text) && expected.size() < 7) {
                            expected.push_back(id);
                        }
                    }
                    std::vector<std::string> arguments = {
                        "--store", TestStorePath(), "find", text, "--limit",
                        "7",       "--format",      "csv"};
                    if (!direction.empty()) {
                        // The direction and its time are passed only when a direction is set;
                        // without one the search covers the whole store.
                        arguments.insert(arguments.end(), {direction, time});
                    }
                    const auto runs = CsvOf(Report(arguments));
                    std::vector<std::string> found;
                    for (std::size_t i = 1; i < runs.size(); ++i) {
                        found.push_back(*runs[i][0]);
                    }
                    EXPECT_EQ(found, expected);
                }
            }
        }
    }
}

// Next and Previous from a run found before: the matching runs after and before it in the
// engine's order of the whole store, ties by ID; and from a time with the runs at it included.
TEST_F(ToolTest, ASearchGoesOnFromARunOrFromATimeItIncludes) {
    // Reversing the ascending order gives creation time then ID, both descending, which is the
    // order of a backwards search.
    FillRandomStore(11);
    for (const bool backwards : {false, true}) {
        auto ordered = OrderedRuns("", nullptr);
        if (backwards) {
            std::reverse(ordered.begin(), ordered.end());
        }
        // Every seventh run is taken as the starting run; the expected runs are up to three
        // matching runs after it, the starting run itself left out.
        for (std::size_t at = 0; at < ordered.size(); at += 7) {
            SCOPED_TRACE(ordered[at].first + (backwards ? " backwards" : ""));
            RunSearch search;
            search.text = "exe";
            search.backwards = backwards;
            search.fromRun = std::stoll(ordered[at].first);
            search.limit = 3;
            std::vector<std::string> expected;
            for (std::size_t i = at + 1; i < ordered.size() && expected.size() < 3; ++i) {
                if (PathContains(ordered[i].second, "exe")) {
                    expected.push_back(ordered[i].first);
                }
            }
            std::vector<std::string> found;
            for (const SpanRun& run : FindRuns(TestStore(), search)) {
                found.push_back(std::to_string(run.id));
            }
            EXPECT_EQ(found, expected);
        }
    }
    RunSearch atNoon;
    atNoon.time = "2013-04-29 12:00:00";
    atNoon.atTime = true;
    // A limit far above the store's 120 runs, so every run from noon on is found.
    atNoon.limit = 1000;
    const auto after = OrderedRuns("--after", "2013-04-29 12:00:00");
    const std::vector<SpanRun> from = FindRuns(TestStore(), atNoon);
    // Holds only if seed 11 puts some run at noon exactly, the first anchor.
    ASSERT_GT(from.size(), after.size()) << "runs created at noon exactly are found too";
    EXPECT_EQ(IsoText(from.front().start), "2013-04-29 12:00:00");
}

// A search in steps of rowids finds what the one statement finds, whatever the steps' size.
TEST_F(ToolTest, ASearchInStepsFindsWhatTheOneStatementFinds) {
    FillRandomStore(12);
    AddOddRuns();
    const auto ids = [](const std::vector<SpanRun>& runs) {
        std::vector<std::int64_t> found;
        for (const SpanRun& run : runs) {
            found.push_back(run.id);
        }
        return found;
    };
    for (const std::string text : {"NOTEPAD", "caf\xe9", "exe", "absent", ""}) {
        for (const bool backwards : {false, true}) {
            // 0 starts nowhere, 5 starts from run 5 with a limit of one, and 60 stands for the
            // time 12:17:00 with runs at it included.
            for (const std::int64_t from : {0, 5, 60}) {
                RunSearch search;
                search.text = text;
                search.backwards = backwards;
                search.limit = from == 5 ? 1 : 4;
                if (from == 60) {
                    search.time = "2013-04-29 12:17:00";
                    search.atTime = true;
                } else if (from != 0) {
                    search.fromRun = from;
                }
                const auto expected = ids(FindRuns(TestStore(), search));
                // A step of 1 takes one rowid at a time, while 1000 covers the whole store in one
                // step.
                for (const std::int64_t step : {1, 7, 1000}) {
                    EXPECT_EQ(ids(FindRunsInSteps(TestStore(), search, step)), expected)
                        << text << (backwards ? " backwards" : "") << " from " << from << " step "
                        << step;
                }
            }
        }
    }
}

TEST_F(ToolTest, JsonHasNumbersAsNumbersAndAGoneUserAsNull) {
    {
        StoreBuilder store(TestStorePath());
        store.AddPath("C:\\a.exe");
        store.AddUser("HOST\\someone");
        // Run 4 lasts 90 seconds and its CRC is the largest 32-bit value, which must stay a plain
        // positive number.
        store.AddRun({4, "2013-04-29 12:00:00", "2013-04-29 12:01:30", 1, 1, 4294967295u});
        // User 2 was never added, so run 5's user must be null.
        store.AddRun({5, "2013-04-29 12:02:00", "2013-04-29 12:03:00", 1, 2, 7});
    }
    const ToolAnswer answer = Report({"--store", TestStorePath(), "runs", "--from", "2013-04-29",
                                      "--to", "2013-04-30", "--format", "json"});
    ASSERT_EQ(answer.status, ExitDone) << answer.err;
    const auto json = ReadJson(answer.out);
    ASSERT_TRUE(json.has_value()) << answer.out;
    ASSERT_EQ(json->items.size(), 2u);
    // A missing member gives a default JsonValue, null with number 0, so the checks after it fail
    // instead of reading nothing.
    const auto member = [](const JsonValue& object, const char32_t* name) {
        for (const auto& [key, value] : object.members) {
            if (key == name) {
                return value;
            }
        }
        return JsonValue{};
    };
    EXPECT_EQ(member(json->items[0], U"id").number, 4);
    EXPECT_EQ(member(json->items[0], U"seconds").number, 90);
    EXPECT_EQ(member(json->items[0], U"crc").number, 4294967295);
    EXPECT_EQ(member(json->items[0], U"user").string, U"HOST\\someone");
    EXPECT_EQ(member(json->items[1], U"user").kind, JsonValue::Kind::Null);
}

TEST_F(ToolTest, ExitStatusesAndErrorLines) {
    // The missing store: the runs command fails with the engine's text and leaves no file behind,
    // and check does the same.
    const std::string missing = TestProgramDirectory() + "absent.db";
    const ToolAnswer absent =
        Report({"--store", missing, "runs", "--from", "2013-04-29", "--to", "2013-04-30"});
    EXPECT_EQ(absent.status, ExitStoreFailed);
    EXPECT_EQ(absent.err,
              "vxreport: cannot read store \"" + missing + "\": unable to open database file\n");
    EXPECT_FALSE(std::filesystem::exists(missing));

    EXPECT_EQ(Report({"--store", missing, "check"}).status, ExitStoreFailed);
    EXPECT_FALSE(std::filesystem::exists(missing));

    // --version answers without opening the store, which stays absent.
    const ToolAnswer version = Report({"--store", missing, "--version"});
    EXPECT_EQ(version.status, ExitDone);
    EXPECT_EQ(version.out, "vxreport " VX_VERSION_TEXT "\n");
    EXPECT_FALSE(std::filesystem::exists(missing));

    // A date that does not exist is a usage error, caught before any store is opened, and its text
    // is named in the error.
    const ToolAnswer badTime = Report({"runs", "--from", "2013-02-30", "--to", "2013-03-01"});
    EXPECT_EQ(badTime.status, ExitUsage);
    EXPECT_NE(badTime.err.find("2013-02-30"), std::string::npos);

    FillRandomStore(2);
    const ToolAnswer none = Report({"--store", TestStorePath(), "find", "absent"});
    EXPECT_EQ(none.status, ExitDone);
    // No match still writes the header record.
    EXPECT_EQ(none.out, "id,start,end,seconds,crc,user,path\r\n");
}

// A value of a JSON answer as the CSV reader gives a field: null, or the text's bytes.
CsvField FieldOf(const JsonValue& value) {
    if (value.kind == JsonValue::Kind::Null) {
        return std::nullopt;
    }
    if (value.kind == JsonValue::Kind::Number) {
        return std::to_string(value.number);
    }
    std::string bytes;
    for (const char32_t c : value.string) {
        bytes += static_cast<char>(c);
    }
    return bytes;
}

// Every time of a run the store gives readably is shown, whichever of its two the program cannot
// read (text, or a year before 1400); only that one, and the seconds that need both, are null.
TEST_F(ToolTest, EachTimeOfARunIsShownWhenItCanBeRead) {
    {
        StoreBuilder store(TestStorePath());
        store.AddPath("C:\\a.exe");
        store.AddUser("HOST\\someone");
        // Run 2's start is text and run 3's start is in the year 1200, so both start and seconds
        // must be null; run 4 ends in the year 1300, so its end and seconds must be null.
        store.Execute(
            "INSERT INTO Process(ID,CreationTime,Destruction,PathID,UserID,CRC) VALUES"
            "(1,JULIANDAY('2013-04-29 12:00:00'),JULIANDAY('2013-04-29 12:01:30'),1,1,5),"
            "(2,'garbage',JULIANDAY('2013-04-29 12:10:00'),1,1,5),"
            "(3,JULIANDAY('1200-01-01 00:00:00'),JULIANDAY('2013-04-29 12:08:00'),1,1,5),"
            "(4,JULIANDAY('2013-04-29 12:01:00'),JULIANDAY('1300-01-01'),1,1,5);");
    }
    const std::map<std::string, std::vector<CsvField>> expected = {
        // id: start, end, seconds
        {"1", {"2013-04-29 12:00:00", "2013-04-29 12:01:30", "90"}},
        {"2", {std::nullopt, "2013-04-29 12:10:00", std::nullopt}},
        {"3", {std::nullopt, "2013-04-29 12:08:00", std::nullopt}},
        {"4", {"2013-04-29 12:01:00", std::nullopt, std::nullopt}},
    };
    // The arguments end with --format, and each run appends the format's name.
    const std::vector<std::string> span = {
        "--store", TestStorePath(),       "runs",    "--from", "2013-04-29 12:00:00",
        "--to",    "2013-04-29 12:17:00", "--format"};
    std::vector<std::string> csv = span;
    csv.push_back("csv");
    const auto records = CsvOf(Report(csv));
    ASSERT_EQ(records.size(), expected.size() + 1);
    for (std::size_t i = 1; i < records.size(); ++i) {
        const CsvRecord& run = records[i];
        EXPECT_EQ((std::vector<CsvField>{run[1], run[2], run[3]}), expected.at(*run[0]))
            << "CSV, run " << *run[0];
    }
    std::vector<std::string> json = span;
    json.push_back("json");
    const ToolAnswer answer = Report(json);
    const auto document = ReadJson(answer.out);
    ASSERT_TRUE(document.has_value()) << answer.out;
    ASSERT_EQ(document->items.size(), expected.size());
    for (const JsonValue& run : document->items) {
        // The first member is the id, as the columns begin with it.
        const std::string id = *FieldOf(run.members[0].second);
        EXPECT_EQ(
            (std::vector<CsvField>{FieldOf(run.members[1].second), FieldOf(run.members[2].second),
                                   FieldOf(run.members[3].second)}),
            expected.at(id))
            << "JSON, run " << id;
    }
}

// An error line repeats a path and the engine's text as a terminal can show them: control bytes
// escaped, a long one cut, the line one line whatever it names.
TEST_F(ToolTest, ErrorLinesShowWhatTheyRepeatEscapedAndCut) {
    const std::string folder = TestProgramDirectory();
    // A short folder makes the cut fall inside the run of x.
    ASSERT_LT(folder.size(), 200u);
    const std::string missing = folder + "absent\n" + std::string(300, 'x') + ".db";
    // The escaped text is cut at TerminalValueLength characters: the folder, then absent\x0a, 6 +
    // 4 = 10 characters, then x up to the cut, and the length in brackets counts the raw bytes of
    // the name.
    const std::string missingShown = folder + "absent\\x0a" +
                                     std::string(TerminalValueLength - folder.size() - 10, 'x') +
                                     "...[" + std::to_string(missing.size()) + " bytes]";
    std::vector<std::vector<std::string>> commands = {
        {"runs", "--from", "2013-04-29", "--to", "2013-04-30"},
        {"totals", "--from", "2013-04-29", "--to", "2013-04-30"},
        {"find", "x"},
        {"check"},
    };
#ifdef _WIN32
    // render is built only on Windows.
    commands.push_back({"render", "--at", "2013-04-29", "--out", folder + "w.png"});
#endif
    for (std::vector<std::string> command : commands) {
        command.insert(command.begin(), {"--store", missing});
        const ToolAnswer answer = Report(command);
        EXPECT_EQ(answer.status, ExitStoreFailed) << command[2];
        EXPECT_EQ(answer.err, "vxreport: cannot read store \"" + missingShown +
                                  "\": unable to open database file\n")
            << command[2];
    }

    // A schema whose table name holds control bytes, which the engine's text repeats.
    StoreBuilder(TestStorePath())
        .Execute(
            "PRAGMA writable_schema=ON;"
            "INSERT INTO sqlite_master VALUES('table','t\x1b[2J\a','t\x1b[2J\a',0,'junk');");
    const ToolAnswer schema =
        Report({"--store", TestStorePath(), "runs", "--from", "2013-04-29", "--to", "2013-04-30"});
    EXPECT_EQ(schema.status, ExitStoreFailed);
    EXPECT_NE(schema.err.find("malformed database schema (t\\x1b[2J\\x07)"), std::string::npos)
        << schema.err;
    // No raw ESC or BEL reaches the error stream, and its only newline is the last character.
    EXPECT_EQ(schema.err.find_first_of("\x1b\a"), std::string::npos) << schema.err;
    EXPECT_EQ(schema.err.find('\n'), schema.err.size() - 1) << schema.err;
#ifdef _WIN32
    RemoveStoreAndTrace();
    FillRandomStore(1);
    // A file name with a newline cannot be written, and the error shows that newline escaped.
    const ToolAnswer unwritable = Report({"--store", TestStorePath(), "render", "--at",
                                          "2013-04-29 12:00", "--out", folder + "a\nb.png"});
    EXPECT_EQ(unwritable.status, ExitStoreFailed);
    EXPECT_EQ(unwritable.err, "vxreport: cannot write \"" + folder + "a\\x0ab.png\"\n");
#endif
}

// The store held by a writer from a thread of its own, until this goes away, or for half a
// minute, far longer than any command's budget.
class HeldStore {
  public:
    // Starts the writer thread, then waits until it holds its exclusive transaction, so the
    // command always meets a held store.
    HeldStore() {
        writer_ = std::thread([this] { Hold(); });
        std::unique_lock<std::mutex> guard(lock_);
        changed_.wait(guard, [this] { return held_; });
    }
    // Sets released_ under the lock and wakes the writer, which commits; joining keeps the thread
    // from outliving held_, released_ and the store.
    ~HeldStore() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            released_ = true;
        }
        changed_.notify_all();
        writer_.join();
    }
    HeldStore(const HeldStore&) = delete;
    HeldStore& operator=(const HeldStore&) = delete;

  private:
    // Runs on the writer thread; held_ and released_ are read and set only under lock_.
    void Hold() {
        StoreBuilder writer(TestStorePath());
        writer.Execute("BEGIN EXCLUSIVE;");
        {
            std::unique_lock<std::mutex> guard(lock_);
            held_ = true;
            changed_.notify_all();
            // The predicate makes a release before the wait, or a spurious wake, harmless, and 30
            // seconds bounds the wait should the test never release.
            changed_.wait_for(guard, std::chrono::seconds(30), [this] { return released_; });
        }
        writer.Execute("COMMIT;");
    }

    std::mutex lock_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
    std::thread writer_;
};

// Every command waits for a writer within one budget of its own, as the viewer's commands do, and
// then fails with the engine's text. The test waits inside a budget of a minute, so that a command
// that took none would outwait the writer and answer.
TEST_F(ToolTest, ACommandGivesUpOnAHeldStoreWithinItsOwnBudget) {
    FillRandomStore(4);
    const std::vector<std::string> commands[] = {
        {"runs", "--from", "2013-04-29", "--to", "2013-04-30"},
        {"find", "exe"},
        {"check"},
    };
    for (std::vector<std::string> command : commands) {
        command.insert(command.begin(), {"--store", TestStorePath()});
        const StoreWaitBudget longer(std::chrono::minutes(1));
        ToolAnswer answer;
        {
            // held goes away right after the command returns, so the writer is released before the
            // checks run.
            const HeldStore held;
            answer = Report(command);
        }
        EXPECT_EQ(answer.status, ExitStoreFailed) << command[2];
        EXPECT_EQ(answer.err,
                  "vxreport: cannot read store \"" + TestStorePath() + "\": database is locked\n")
            << command[2];
    }
}

// check --full prints ok for a sound store and leaves the file at its size; each schema problem is
// named on its own line; a store with a damaged page does not print ok.
TEST_F(ToolTest, CheckNamesTheEnginesAndTheSchemasProblemsAndWritesNothing) {
    FillRandomStore(3);
    const auto size = std::filesystem::file_size(TestStorePath());
    const ToolAnswer sound = Report({"--store", TestStorePath(), "check", "--full"});
    EXPECT_EQ(sound.status, ExitDone) << sound.err;
    EXPECT_EQ(sound.out, "ok\n");
    EXPECT_EQ(std::filesystem::file_size(TestStorePath()), size);

    // Two separate builders: one renames a column the tool needs and the other drops a table it
    // needs.
    StoreBuilder(TestStorePath()).Execute("ALTER TABLE Paths RENAME COLUMN Directory TO Folder;");
    StoreBuilder(TestStorePath()).Execute("DROP TABLE VXLogUser;");
    const ToolAnswer schema = Report({"--store", TestStorePath(), "check"});
    EXPECT_EQ(schema.status, ExitStoreFailed);
    EXPECT_EQ(schema.out, "column Paths.Directory is missing\ntable VXLogUser is missing\n");

    RemoveStoreAndTrace();
    {
        StoreBuilder store(TestStorePath());
        // A 200-character path and 3000 runs spread Process over many pages, so damaging its
        // middle leaf hits real rows.
        store.AddPath(std::string(200, 'p'));
        store.Execute("BEGIN;");
        for (int id = 1; id <= 3000; ++id) {
            store.AddRun({id, "2013-04-29 12:00:00", "2013-04-29 12:01:00"});
        }
        store.Execute("COMMIT;");
    }
    DamageMiddleLeaf(TestStorePath(), "Process");
    const ToolAnswer damaged = Report({"--store", TestStorePath(), "check", "--full"});
    EXPECT_EQ(damaged.status, ExitStoreFailed);
    EXPECT_NE(damaged.out, "ok\n");
}

}  // namespace
