#include "TimelineTesting.h"
#include "unit/store/StoreQueryTesting.h"
#include "support/StoreBuilder.h"
#include "support/StoreDamage.h"
#include "VXQuery/timeline/WindowLoad.h"
#include "VXQuery/store/StoreSql.h"
#include "VXQuery/store/WindowFilter.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

using Strings = std::vector<std::string>;
using Lines = std::map<std::int32_t, std::int32_t>;

// 12:00 to 12:45.
WindowBounds Filter() {
    TimeWindow window;
    return BuildWindowFilter(TestStore(), window, At("2013-04-29 12:00:00"), 2700);
}

std::string Describe(const ProcessSpan& span) {
    return std::to_string(span.id) + " " + SimpleText(span.creation) + " - " +
           SimpleText(span.destruction);
}

// The run map, one run a text, in ascending ID order.
Strings Runs(const ProcessWindow& window) {
    Strings runs;
    for (const auto& [id, span] : window.runMap) {
        runs.push_back(std::to_string(id) + ": " + Describe(span));
    }
    return runs;
}

class LoadWindowTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        window.filter = Filter();
    }
    ProcessWindow window;
};

TEST_F(LoadWindowTest, KeepsEndedRunsAndAssignsLinesInCreationOrder) {
    StoreBuilder store(TestStorePath());
    store.AddRun({1, "2013-04-29 12:10:00", "2013-04-29 12:20:00"});
    store.AddRun({2, "2013-04-29 11:50:00", "2013-04-29 12:05:00"});  // began before the window
    store.AddRun({3, "2013-04-29 12:30:00", nullptr});
    store.AddRun({4, "2013-04-29 12:20:00", "2013-04-29 12:25:00"});
    window.pathKeyMap = {{99, 7}};
    const WindowBounds filter = window.filter;

    EXPECT_EQ(LoadWindow(TestStore(), window), 3);
    EXPECT_EQ(Runs(window), (Strings{"1: 1 2013-Apr-29 12:10:00 - 2013-Apr-29 12:20:00",
                                     "2: 2 2013-Apr-29 11:50:00 - 2013-Apr-29 12:05:00",
                                     "4: 4 2013-Apr-29 12:20:00 - 2013-Apr-29 12:25:00"}));
    // In creation order 2 and 1 chain on line 1; in ID order 2 would have needed line 2.
    EXPECT_EQ(window.lineMap, (Lines{{1, 1}, {2, 1}, {4, 2}}));
    EXPECT_EQ(window.lineCount, 2);
    EXPECT_TRUE(window.pathKeyMap.empty());
    EXPECT_TRUE(window.assignmentList.empty());
    EXPECT_EQ(window.filter, filter);
    EXPECT_TRUE(TraceLines().empty());
}

TEST_F(LoadWindowTest, LoadKeepingNothingLeavesThePreviousWindow) {
    StoreBuilder store(TestStorePath());
    store.AddRun({1, "2013-04-29 12:10:00", "2013-04-29 12:20:00"});
    store.AddRun({2, "2013-04-29 14:10:00", nullptr});
    store.AddRun({3, "2013-04-29 14:20:00", nullptr});
    ASSERT_EQ(LoadWindow(TestStore(), window), 1);
    window.pathKeyMap = {{1, 7}};
    const Strings runs = Runs(window);
    const Lines lines = window.lineMap;

    TimeWindow later;
    const WindowBounds onlyUnended =
        BuildWindowFilter(TestStore(), later, At("2013-04-29 14:00:00"), 2700);
    for (const WindowBounds& filter : {onlyUnended, WindowBounds()}) {
        window.filter = filter;
        EXPECT_EQ(LoadWindow(TestStore(), window), 0);
        EXPECT_EQ(Runs(window), runs);
        EXPECT_EQ(window.lineMap, lines);
        EXPECT_EQ(window.lineCount, 1);
        EXPECT_EQ(window.pathKeyMap, Lines({{1, 7}}));
    }
    EXPECT_TRUE(TraceLines().empty());

    store.Execute("DROP TABLE Process;");
    EXPECT_EQ(LoadWindow(TestStore(), window), 0);
    EXPECT_EQ(Runs(window), runs);
    EXPECT_EQ(TraceMessages(), Strings{"VXQuery no such table: Process"});
}

TEST_F(LoadWindowTest, IdBelowOneIsReportedAndStillLoaded) {
    StoreBuilder store(TestStorePath());
    store.AddRun({0, "2013-04-29 12:10:00", "2013-04-29 12:20:00"});
    store.AddRun({-3, "2013-04-29 12:30:00", "2013-04-29 12:40:00"});
    store.AddRun({5, "2013-04-29 12:31:00", "2013-04-29 12:40:00"});
    EXPECT_EQ(LoadWindow(TestStore(), window), 3);
    EXPECT_EQ(window.lineMap, (Lines{{-3, 1}, {0, 1}, {5, 2}}));
    EXPECT_EQ(TraceMessages(), (Strings{"VXQuery Invalid ProcessID", "VXQuery Invalid ProcessID"}));
}

// The engine's DATETIME gives a year Boost cannot read for a julian day before 1400, and no text
// at all for a value that is not a time; a text value compares above every number.
TEST_F(LoadWindowTest, UnreadableTimesLoadAsUnsetAfterOneReportEach) {
    StoreBuilder store(TestStorePath());
    store.Execute(
        "INSERT INTO Process(ID, CreationTime, Destruction) VALUES"
        "(1, JULIANDAY('1000-01-01 00:00:00'), JULIANDAY('2013-04-29 12:10:00')),"
        "(2, 'not a time', JULIANDAY('2013-04-29 12:20:00')),"
        "(3, JULIANDAY('2013-04-29 11:00:00'), '1000-01-01 00:00:00'),"
        "(4, JULIANDAY('2013-04-29 11:00:00'), 'not a time');");
    EXPECT_EQ(LoadWindow(TestStore(), window), 3);
    EXPECT_EQ(Runs(window), (Strings{"1: 1 not-a-date-time - not-a-date-time",
                                     "2: 2 not-a-date-time - not-a-date-time",
                                     "3: 3 2013-Apr-29 11:00:00 - not-a-date-time"}));
    EXPECT_EQ(window.lineCount, static_cast<std::int32_t>(window.lineMap.size()));
    EXPECT_EQ(TraceMessages(), Strings(3, "VXQuery time_from_string failed"));
}

// Each of the first few rows the load cannot read leaves its record as before, the rest only their
// count: one record a row would hold the loading worker for minutes on a hundred thousand rows.
TEST_F(LoadWindowTest, ManyUnreadableRowsLeaveTheFirstFewReportsAndTheirCount) {
    StoreBuilder store(TestStorePath());
    store.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
        "INSERT INTO Process(ID, CreationTime, Destruction) "
        "SELECT i - 8, JULIANDAY('1000-01-01 00:00:00') + i / 86400.0, "
        "JULIANDAY('2013-04-29 12:10:00') FROM n;");
    EXPECT_EQ(LoadWindow(TestStore(), window), 500);
    EXPECT_EQ(window.runMap.size(), 500u);
    Strings expected;
    for (int row = 0; row < 5; ++row) {
        expected.push_back("VXQuery time_from_string failed");
        expected.push_back("VXQuery Invalid ProcessID");
    }
    expected.push_back("VXQuery 498 more records left out");
    EXPECT_EQ(TraceMessages(), expected);
}

// A start that is NULL, or too early to read, sorts first; on line 1 such a run would leave that
// line empty and push every run down.
TEST_F(LoadWindowTest, RunsWithUnreadableTimesTakeNoLine) {
    StoreBuilder store(TestStorePath());
    store.Execute(
        "INSERT INTO Process(ID, CreationTime, Destruction) VALUES"
        "(1, NULL, JULIANDAY('2013-04-29 12:30:00')),"
        "(2, JULIANDAY('1000-01-01 00:00:00'), JULIANDAY('2013-04-29 12:30:00'));");
    store.AddRun({3, "2013-04-29 12:10:00", "2013-04-29 12:20:00"});
    store.AddRun({4, "2013-04-29 12:15:00", "2013-04-29 12:25:00"});
    EXPECT_EQ(LoadWindow(TestStore(), window), 4);
    EXPECT_EQ(window.runMap.size(), 4u);
    EXPECT_EQ(window.lineMap, (Lines{{3, 1}, {4, 2}}));
    EXPECT_EQ(window.lineCount, 2);
    EXPECT_TRUE(window.assignmentList.empty());
}

TEST_F(LoadWindowTest, IdLoadedTwiceKeepsItsFirstRun) {
    StoreBuilder store(TestStorePath());
    store.AddRun({5, "2013-04-29 12:20:00", "2013-04-29 12:30:00"});
    store.AddRun({5, "2013-04-29 12:10:00", "2013-04-29 12:15:00"});
    EXPECT_EQ(LoadWindow(TestStore(), window), 2);
    EXPECT_EQ(Runs(window), Strings{"5: 5 2013-Apr-29 12:10:00 - 2013-Apr-29 12:15:00"});
    EXPECT_EQ(window.lineMap, (Lines{{5, 1}}));
    EXPECT_EQ(window.lineCount, 1);
}

// An ID the program cannot hold in 32 bits would otherwise be read as its low half: run 1 here.
TEST_F(LoadWindowTest, IdBeyondThirtyTwoBitsIsReportedAndNotTakenForAnother) {
    StoreBuilder store(TestStorePath());
    store.AddRun({1, "2013-04-29 12:10:00", "2013-04-29 12:20:00"});
    store.Execute(
        "INSERT INTO Process(ID, CreationTime, Destruction) VALUES(4294967297, "
        "JULIANDAY('2013-04-29 12:05:00'), JULIANDAY('2013-04-29 12:08:00'));");
    EXPECT_EQ(LoadWindow(TestStore(), window), 2);
    EXPECT_EQ(Runs(window), (Strings{"0: 0 2013-Apr-29 12:05:00 - 2013-Apr-29 12:08:00",
                                     "1: 1 2013-Apr-29 12:10:00 - 2013-Apr-29 12:20:00"}));
    EXPECT_EQ(TraceMessages(), Strings{"VXQuery Invalid ProcessID"});
}

// A damaged page met part-way through the window's runs ends the load with what was read before
// it, and the engine's reason is in the trace log. The runs come in creation order through an
// index, as a recorder that indexes its times delivers them.
TEST_F(LoadWindowTest, ScanCutShortKeepsTheRunsReadBeforeTheDamageAndReportsIt) {
    {
        StoreBuilder store(TestStorePath());
        store.Execute("CREATE INDEX ProcessCreation ON Process(CreationTime);");
        store.Execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
            "INSERT INTO Process(ID, CreationTime, Destruction) SELECT i, "
            "JULIANDAY('2013-04-29 12:00:00') + i / 100000.0, "
            "JULIANDAY('2013-04-29 12:00:00') + i / 100000.0 + 0.0001 FROM n;");
    }
    DamageMiddleLeaf(TestStorePath(), "Process");
    const std::int32_t kept = LoadWindow(TestStore(), window);
    EXPECT_GT(kept, 100);
    EXPECT_LT(kept, 1900);
    EXPECT_EQ(static_cast<std::int32_t>(window.runMap.size()), kept);
    EXPECT_EQ(window.runMap.rbegin()->first, kept);
    EXPECT_EQ(TraceMessages(), Strings{"VXQuery database disk image is malformed"});
}

// The whole model of a window, or nothing for a window without runs: then neither the step before
// the build nor the build's status text runs.
TEST_F(LoadWindowTest, LoadTimelineGivesTheWholeModelOrNothing) {
    StoreBuilder store(TestStorePath());
    const std::string editor = "C:\\Tools\\edit.exe";
    const int editorId = store.AddPath(editor);
    store.AddRun({1, "2013-04-29 11:50:00", "2013-04-29 12:20:00", editorId});
    store.AddRun({2, "2013-04-29 14:10:00", nullptr, editorId});
    FakeInspector inspector;
    inspector.files[editor] = {nullptr, "Editor", "", ""};
    RecordingShell status;
    DecorationCaches caches;
    int built = 0;
    const auto beforeBuild = [&built] { ++built; };
    TimeWindow noon;
    const WindowBounds noonFilter =
        BuildWindowFilter(TestStore(), noon, At("2013-04-29 12:00:00"), 2700);

    const std::optional<TimelineLayout> loaded =
        LoadTimeline(RunSource(TestStore()), {noon, noonFilter, std::nullopt}, caches, inspector,
                     status, beforeBuild);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Runs(loaded->processWindow),
              Strings{"1: 1 2013-Apr-29 11:50:00 - 2013-Apr-29 12:20:00"});
    EXPECT_EQ(loaded->processWindow.filter, noonFilter);
    EXPECT_EQ(loaded->bars, (std::map<std::int32_t, Rect>{{1, {0, 1, 1200, 41}}}));
    EXPECT_EQ(loaded->startedBefore, std::set<std::int32_t>{1});
    EXPECT_EQ(loaded->pathByProcess.at(1), editor);
    EXPECT_EQ(loaded->productNameByPath,
              (std::map<std::int32_t, std::string>{{editorId, "Editor"}}));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(status.statusTexts.size(), 1u);

    TimeWindow later;
    const WindowBounds laterFilter =
        BuildWindowFilter(TestStore(), later, At("2013-04-29 14:00:00"), 2700);
    EXPECT_FALSE(LoadTimeline(RunSource(TestStore()), {later, laterFilter, std::nullopt}, caches,
                              inspector, status, beforeBuild));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(status.statusTexts.size(), 1u);
    EXPECT_TRUE(TraceLines().empty());
}

}  // namespace
