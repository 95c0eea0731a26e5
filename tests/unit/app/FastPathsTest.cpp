// The run index's answers against the literal statements, on random stores made to hit their
// edges: runs created or ended exactly at period bounds, equal creation times, open runs, IDs out
// of creation order, repeated and below 1, runs spanning months, empty years, text and NULL
// times, CRCs of every kind. Drill-down lists, loaded runs in their order, lines, bars,
// decorations, the runs of a span with their users, paths and CRCs, total run times and trace
// records (lines included) must be the same: after every kind of write a recorder makes, with no
// new read of the store; after any other change, once the index has noticed it (at once, or at
// its next look at the store's pages); and on stores the statements fail on.
#include "CommandTesting.h"
#include "support/StoreDamage.h"
#include "VXQuery/app/QueryCommand.h"
#include "VXQuery/report/PathMatch.h"
#include "VXQuery/store/DurationSummary.h"
#include "VXQuery/store/PageWatch.h"
#include "VXQuery/store/PeriodCounts.h"
#include "VXQuery/store/PeriodProbe.h"
#include "support/RunIndexTesting.h"
#include "VXQuery/store/RunSnapshot.h"
#include "VXQuery/store/SpanRuns.h"
#include "VXQuery/store/StoreSql.h"
#include "VXQuery/store/WindowFilter.h"
#include "VXQuery/timeline/WindowLoad.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <thread>

namespace {

using boost::posix_time::hours;
using boost::posix_time::milliseconds;
using boost::posix_time::seconds;
using Strings = std::vector<std::string>;

// The instants the periods of the tests begin or end at, and a few others.
const char* const Anchors[] = {
    "2012-12-31 23:00:00", "2013-01-01 00:00:00", "2013-01-31 00:00:00", "2013-02-01 00:00:00",
    "2013-03-15 08:00:00", "2013-04-29 00:00:00", "2013-04-29 12:00:00", "2013-04-29 12:17:00",
    "2013-04-29 13:00:00", "2013-04-30 00:00:00", "2013-12-31 00:00:00", "2014-01-01 00:00:00",
};

class RandomStore {
  public:
    explicit RandomStore(unsigned seed) : random_(seed) {}

    Time Anchor() { return At(Anchors[Pick(std::size(Anchors))]); }

    // Exactly at an anchor, within a second of it, or anywhere within weeks of it.
    Time Near() {
        const Time anchor = Anchor();
        switch (Pick(6)) {
            case 0:
            case 1:
                return anchor;
            case 2:
                return anchor + milliseconds(Between(-1000, 1000));
            case 3:
                return anchor + seconds(Between(-3600, 3600));
            default:
                return anchor + seconds(Between(-40 * 86400, 40 * 86400));
        }
    }

    Time EndAfter(const Time& creation) {
        switch (Pick(8)) {
            case 0:
                return creation;
            case 1:
                return Anchor();  // exactly at a bound, or before its creation
            case 2:
                return creation + milliseconds(Between(0, 1500));
            case 3:
                return creation + seconds(Between(86400, 70 * 86400));
            case 4:
                return creation - seconds(Between(1, 600));
            default:
                return creation + seconds(Between(1, 3 * 3600));
        }
    }

    // count runs in random row order; the IDs mostly follow creation, some repeat or are below 1.
    void Fill(StoreBuilder& store, int count) {
        store.AddPath("C:\\Tools\\edit.exe");
        store.AddPath("C:\\Tools\\gone.exe");
        std::vector<Time> creations;
        for (int i = 0; i < count; ++i) {
            creations.push_back(
                !creations.empty() && Pick(6) == 0 ? creations[Pick(creations.size())] : Near());
        }
        std::sort(creations.begin(), creations.end());
        std::vector<std::string> rows;
        for (int i = 0; i < count; ++i) {
            const int id = Pick(10) == 0 ? Between(-2, count) : i + 1;
            rows.push_back(Row(id, creations[i]));
        }
        std::shuffle(rows.begin(), rows.end(), random_);
        store.Execute("BEGIN;");
        for (const std::string& row : rows) {
            store.Execute(row);
        }
        store.Execute("COMMIT;");
    }

    std::size_t Pick(std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_);
    }
    int Between(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    // The CRCs the totals are asked for, and the values a CRC column may hold besides.
    static constexpr std::uint32_t Crcs[] = {7, 8, 4294967295u};
    std::string Crc() {
        const char* const odd[] = {"NULL", "7.0", "'8'", "-1", "4294967296", "X'07'"};
        return Pick(8) == 0 ? odd[Pick(std::size(odd))]
                            : std::to_string(Crcs[Pick(std::size(Crcs))]);
    }

  private:
    static std::string Julian(const Time& time) { return "JULIANDAY('" + IsoText(time) + "')"; }

    // A time under a millisecond from one, which DATETIME rounds to it: the second it shows may
    // be the one after the number's own.
    std::string BesideTheMillisecond(const std::string& time) {
        const char* const offsets[] = {"-0.6", "-0.4", "0.4", "0.6"};
        return "(" + time + "+" + offsets[Pick(std::size(offsets))] + "/86400000.0)";
    }

    std::string Row(int id, const Time& creation) {
        std::string start = Julian(creation);
        std::string end = Julian(EndAfter(creation));
        switch (Pick(20)) {
            case 0:
            case 1:
            case 2:
                end = "NULL";
                break;
            case 3:
                start = "'" + IsoText(creation) + "'";  // a text time, above every number
                break;
            case 4:
                end = "'not a time'";
                break;
            case 5:
                start = "NULL";
                break;
            case 6:
                start = BesideTheMillisecond(start);
                break;
            case 7:
                end = BesideTheMillisecond(end);
                break;
            default:
                break;
        }
        return "INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID) VALUES(" +
               std::to_string(id) + "," + start + "," + end + "," + Crc() + "," +
               std::to_string(1 + Pick(3)) + ",1);";
    }

    std::mt19937 random_;
};

// The rowids of the middle one of the store file's pages of table rows that hold more than a
// few rows (those of Process), as the engine laid them out.
RowIdRange RowsOfMiddlePage(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t pageSize = (std::size_t{at[16]} << 8) | at[17];
    std::vector<RowIdRange> pages;
    for (std::size_t page = pageSize; page + pageSize <= bytes.size(); page += pageSize) {
        const std::optional<RowIdRange> rows = RowIdsOfPage(at + page, pageSize, pageSize, false);
        if (rows && rows->last - rows->first > 10) {
            pages.push_back(*rows);
        }
    }
    std::sort(pages.begin(), pages.end(),
              [](const RowIdRange& a, const RowIdRange& b) { return a.first < b.first; });
    return pages.at(pages.size() / 2);
}

std::string Describe(const ProcessSpan& span) {
    return std::to_string(span.id) + " " + SimpleText(span.creation) + " " +
           SimpleText(span.destruction);
}

// Everything a load and its layout leave behind, as texts.
Strings Describe(const ViewerState& state) {
    Strings model;
    const ProcessWindow& window = state.timeline.layout.processWindow;
    const TimelineLayout& layout = state.timeline.layout;
    for (const auto& [id, span] : window.runMap) {
        model.push_back("run " + Describe(span));
    }
    for (const auto& [id, line] : window.lineMap) {
        model.push_back("line " + std::to_string(id) + " " + std::to_string(line));
    }
    model.push_back("lines " + std::to_string(window.lineCount));
    for (const auto& [id, bar] : layout.bars) {
        std::ostringstream text;
        text << "bar " << id << " " << bar.left << " " << bar.top << " " << bar.right << " "
             << bar.bottom << (layout.startedBefore.count(id) ? " cut-start" : "")
             << (layout.endsAfter.count(id) ? " cut-end" : "");
        model.push_back(text.str());
    }
    for (const auto& [id, path] : layout.pathByProcess) {
        model.push_back("path " + std::to_string(id) + " " + path);
    }
    for (const auto& [id, pathId] : window.pathKeyMap) {
        model.push_back("path key " + std::to_string(id) + " " + std::to_string(pathId));
    }
    return model;
}

// The trace records written while work runs, without their stamps.
Strings TracedBy(const std::function<void()>& work) {
    const std::size_t before = TraceRecordsWithoutStamps().size();
    work();
    const Strings all = TraceRecordsWithoutStamps();
    return Strings(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
}

class FastPathsTest : public CommandTest {
  protected:
    void SetUp() override {
        CommandTest::SetUp();
        RunIndexTesting::Disable(literal.runIndex);
    }

    // The drill-down of text through the index and through the probes alone: the same list and
    // the same records. The figures of the listed items, at once through the index or from a
    // worker (while it reads the store anew, and always without it), are the literal counts of
    // their periods, with the literal statement's records; unless figures is false, when only
    // the list is compared.
    void ExpectSameDrillDown(const std::string& text, bool figures = true) {
        RecordingFrame probed;
        probed.workerStart = frame.workerStart = WorkerStart::Deferred;
        const CommandContext probes{literal, probed, probed, inspector};
        probed.dateBoxText = text;
        const Strings literalTrace = TracedBy([&] { probed.Show(RunQuery(probes)); });
        const int workersBefore = frame.WorkersStarted();
        frame.dateBoxText = text;
        const Strings fastTrace = TracedBy([&] { frame.Show(RunQuery(context)); });
        EXPECT_EQ(frame.dateBoxList, probed.dateBoxList) << text;
        EXPECT_EQ(fastTrace, literalTrace) << text;
        if (!figures) {
            if (frame.WorkersStarted() > workersBefore) {
                RunWorker(frame);
            }
            return;
        }
        if (probed.dateBoxList.empty()) {
            EXPECT_EQ(frame.WorkersStarted() + probed.WorkersStarted(), workersBefore) << text;
            EXPECT_FALSE(frame.dateBoxFigures) << text;
            return;
        }
        std::vector<Period> periods;
        for (const std::string& item : probed.dateBoxList) {
            periods.push_back(PeriodOfItem(item));
        }
        std::vector<PeriodCount> counts;
        const Strings countTrace =
            TracedBy([&] { counts = CountRunsOfPeriods(TestStore(), periods); });
        EXPECT_EQ(TracedBy([&] { RunWorker(probed); }), countTrace) << text;
        if (frame.WorkersStarted() > workersBefore) {
            EXPECT_EQ(TracedBy([&] { RunWorker(frame); }), countTrace) << text;
        }
        EXPECT_EQ(DescribeCounts(frame.dateBoxFigures), DescribeCounts(counts)) << text;
        EXPECT_EQ(DescribeCounts(probed.dateBoxFigures), DescribeCounts(counts)) << text;
    }

    // Runs the worker a frame keeps, and what it posted to the interface thread.
    static void RunWorker(RecordingFrame& kept) {
        kept.RunDeferredWorker();
        for (const auto& work : kept.TakePostedWork()) {
            kept.Show(work(kept));
        }
    }

    // The period of a list item: "2013-04", "2013-04-29" or "2013-04-29 13:00".
    static Period PeriodOfItem(const std::string& item) {
        if (item.size() == 7) {
            const boost::gregorian::date first = boost::gregorian::from_string(item + "-01");
            return {Time(first), Time(first.end_of_month()) + hours(24)};
        }
        const std::string start = item.size() == 10 ? item + " 00:00:00" : item + ":00";
        const Time from = At(start.c_str());
        return {from, from + (item.size() == 10 ? hours(24) : hours(1))};
    }

    // The load of the window at start in a frame width wide, and its layout, both ways.
    void ExpectSameLoad(const Time& start, int width) {
        const WindowBounds filter =
            BuildWindowFilter(TestStore(), state.timeline.window, start, width);
        literal.timeline.window = state.timeline.window;
        ProcessWindow read;
        ProcessWindow readFast;
        read.filter = readFast.filter = filter;
        std::int32_t kept = 0;
        std::int32_t keptFast = 0;
        const Strings literalTrace = TracedBy([&] { kept = ReadWindowRuns(TestStore(), read); });
        const Strings fastTrace = TracedBy(
            [&] { keptFast = ReadWindowRuns(readFast, state.runIndex, RunIndex::WorkerWait); });
        const std::string where = IsoText(start) + " width " + std::to_string(width);
        EXPECT_EQ(Answers(filter), indexAnswers) << where;
        ASSERT_EQ(keptFast, kept) << where;
        ASSERT_EQ(fastTrace, literalTrace) << where;
        Strings order;
        Strings orderFast;
        for (const ProcessSpan& span : read.assignmentList) {
            order.push_back(Describe(span));
        }
        for (const ProcessSpan& span : readFast.assignmentList) {
            orderFast.push_back(Describe(span));
        }
        ASSERT_EQ(orderFast, order) << where;
        ExpectSameRunsOfSpan(start, state.timeline.window.end, read.assignmentList, where);
        for (const char* text : {"EDIT", "gone"}) {
            ExpectOnlyRunsOf(filter, text, start, where);
        }

        for (ViewerState* viewer : {&literal, &state}) {
            TimelineSession& timeline = viewer->timeline;
            std::optional<TimelineLayout> loaded =
                LoadTimeline(RunSource(viewer->runIndex), {timeline.window, filter, std::nullopt},
                             timeline.caches, inspector, frame);
            if (loaded) {
                timeline.layout = std::move(*loaded);
            }
        }
        EXPECT_EQ(Describe(state), Describe(literal)) << where;
        if (kept > 0) {
            ExpectLiteralDecorations();
        }
    }

    // A load kept to the runs whose path holds text, literally and through the index: the runs of
    // the span whose path holds it as the report tool compares, in the same order both ways.
    void ExpectOnlyRunsOf(const WindowBounds& filter, const std::string& text, const Time& start,
                          const std::string& where) {
        ProcessWindow read;
        ProcessWindow readFast;
        read.filter = readFast.filter = filter;
        read.pathText = readFast.pathText = text;
        const std::int32_t kept = ReadWindowRuns(TestStore(), read);
        ASSERT_EQ(ReadWindowRuns(readFast, state.runIndex, RunIndex::WorkerWait), kept) << where;
        Strings order;
        Strings orderFast;
        for (const ProcessSpan& span : read.assignmentList) {
            order.push_back(Describe(span));
        }
        for (const ProcessSpan& span : readFast.assignmentList) {
            orderFast.push_back(Describe(span));
        }
        EXPECT_EQ(orderFast, order) << where << " " << text;
        std::multiset<std::int64_t> expected;
        for (const SpanRun& run : RunsOfSpan(TestStore(), start, state.timeline.window.end)) {
            if (PathContains(run.path, text)) {
                expected.insert(run.id);
            }
        }
        std::multiset<std::int64_t> ids;
        for (const ProcessSpan& span : read.assignmentList) {
            ids.insert(span.id);
        }
        EXPECT_EQ(ids, expected) << where << " " << text;
        if (kept > 0) {
            EXPECT_EQ(read.loadedPathText, text);
        }
    }

    // The runs of the span through the index and literally: the same values in the same order,
    // the same records, and the runs the window's literal load kept, by ID.
    void ExpectSameRunsOfSpan(const Time& start, const Time& end,
                              const std::list<ProcessSpan>& loaded, const std::string& where) {
        std::vector<SpanRun> runs;
        std::vector<SpanRun> fastRuns;
        const Strings literalTrace = TracedBy([&] { runs = RunsOfSpan(TestStore(), start, end); });
        const Strings fastTrace = TracedBy(
            [&] { fastRuns = RunsOfSpan(start, end, state.runIndex, RunIndex::WorkerWait); });
        EXPECT_EQ(Describe(fastRuns), Describe(runs)) << where;
        EXPECT_EQ(fastTrace, literalTrace) << where;
        std::multiset<std::int64_t> ids;
        std::multiset<std::int64_t> loadedIds;
        for (const SpanRun& run : runs) {
            ids.insert(run.id);
        }
        for (const ProcessSpan& span : loaded) {
            loadedIds.insert(span.id);
        }
        EXPECT_EQ(ids, loadedIds) << where;
    }

    // Whether the index answers for a window filter at all.
    bool Answers(const WindowBounds& filter) {
        return filter &&
               state.runIndex.WithSnapshot(RunIndex::WorkerWait, [&](const RunSnapshot& snapshot) {
                   return IndexedWindowCondition(snapshot, *filter).has_value();
               });
    }

    // Each bar's path as the first row of its own statement gives it.
    void ExpectLiteralDecorations() {
        for (const auto& bar : state.timeline.layout.bars) {
            StoreConnection store(TestStore());
            StoreStatement row(store, StoreSql::PathOfRun + std::to_string(bar.first) + ";",
                               __LINE__, "test");
            const auto path = state.timeline.layout.pathByProcess.find(bar.first);
            ASSERT_EQ(row.Step(), path != state.timeline.layout.pathByProcess.end()) << bar.first;
            if (path != state.timeline.layout.pathByProcess.end()) {
                EXPECT_EQ(path->second, row.ColumnText(0) ? row.ColumnText(0) : "");
                EXPECT_EQ(state.timeline.layout.processWindow.pathKeyMap.at(bar.first),
                          row.ColumnInt(1));
            }
        }
    }

    // The total run time of each CRC from the index's totals and summed over the store.
    void ExpectSameTotals() {
        for (const std::uint32_t crc : RandomStore::Crcs) {
            std::string total;
            std::string fastTotal;
            const Strings literalTrace =
                TracedBy([&] { total = DurationSummary(TestStore(), crc); });
            const Strings fastTrace = TracedBy(
                [&] { fastTotal = DurationSummary(crc, state.runIndex, RunIndex::WorkerWait); });
            EXPECT_EQ(fastTotal, total) << crc;
            EXPECT_EQ(fastTrace, literalTrace) << crc;
            Duration sum;
            const Strings sumTrace = TracedBy([&] { sum = TotalRunTime(TestStore(), crc); });
            EXPECT_EQ(DurationSummaryText(sum), total) << crc;
            EXPECT_EQ(TotalRunTime(crc, state.runIndex, RunIndex::WorkerWait), sum) << crc;
            EXPECT_EQ(sumTrace, literalTrace) << crc;
        }
    }

    // The runs and time of every month of 2013, every day of its April and every hour of one day:
    // literally, as sums over each period's rows read by the probe's own filter, and through the
    // index.
    void ExpectSameCounts() {
        std::vector<Period> periods;
        for (int month = 1; month <= 12; ++month) {
            const boost::gregorian::date first(2013, month, 1);
            periods.push_back({Time(first), Time(first.end_of_month()) + hours(24)});
        }
        for (int day = 1; day <= 30; ++day) {
            const Time first(boost::gregorian::date(2013, 4, day));
            periods.push_back({first, first + hours(24)});
        }
        for (int hour = 0; hour < 24; ++hour) {
            const Time first = At("2013-04-29 00:00:00") + hours(hour);
            periods.push_back({first, first + hours(1)});
        }
        std::vector<PeriodCount> counts;
        std::optional<std::vector<PeriodCount>> answer;
        const Strings literalTrace =
            TracedBy([&] { counts = CountRunsOfPeriods(TestStore(), periods); });
        const Strings fastTrace = TracedBy(
            [&] { answer = CountRunsOfPeriods(periods, state.runIndex, RunIndex::WorkerWait); });
        EXPECT_EQ(fastTrace, literalTrace);
        ASSERT_EQ(counts.size(), periods.size());
        ASSERT_TRUE(answer);
        const std::vector<PeriodCount>& fastCounts = *answer;
        ASSERT_EQ(fastCounts.size(), periods.size());
        for (std::size_t i = 0; i < periods.size(); ++i) {
            const PeriodCount summed = SummedRuns(periods[i]);
            const std::string where = IsoText(periods[i].from) + " to " + IsoText(periods[i].to);
            EXPECT_EQ(counts[i].runs, summed.runs) << where;
            EXPECT_EQ(counts[i].inside, summed.inside) << where;
            EXPECT_EQ(fastCounts[i].runs, counts[i].runs) << where;
            EXPECT_EQ(fastCounts[i].inside, counts[i].inside) << where;
        }
    }

    // The rows the period's probe selects, and their times clipped to it, summed here.
    static PeriodCount SummedRuns(const Period& period) {
        StoreConnection store(TestStore());
        StoreStatement rows(store,
                            "SELECT DATETIME(CreationTime),DATETIME(Destruction) FROM Process" +
                                BuildRangeFilter(TestStore(), period.from, period.to) + ";",
                            __LINE__, "test");
        PeriodCount summed;
        while (rows.Step()) {
            ++summed.runs;
            const char* start = rows.ColumnText(0);
            const char* end = rows.ColumnText(1);
            if (start == nullptr || end == nullptr) {
                continue;
            }
            const Time from = std::max(At(start), period.from);
            const Time to = std::min(At(end), period.to);
            if (from < to) {
                summed.inside += to - from;
            }
        }
        return summed;
    }

    void ExpectSameEverywhere(RandomStore& random) {
        for (const char* text :
             {"1400", "2012", "2013", "2014", "2015", "9999", "2013-01", "2013-02", "2013-04",
              "2013-12", "2013-04-29", "2013-04-30", "2013-01-31", "2012-12-31"}) {
            ExpectSameDrillDown(text);
        }
        for (int round = 0; round < 10; ++round) {
            const int widths[] = {0, 59, 60, 1200, 3600};
            const Time start = random.Near();
            ExpectSameLoad(start, widths[random.Pick(std::size(widths))]);
        }
        ExpectSameTotals();
        ExpectSameCounts();
    }

    // The index answers every period of an ordinary year; no answer would hide a wrong one.
    void ExpectIndexAnswers() {
        std::vector<Period> months;
        for (int month = 1; month <= 12; ++month) {
            const boost::gregorian::date first(2013, month, 1);
            months.push_back({Time(first), Time(first.end_of_month()) + hours(24)});
        }
        const auto known = PeriodsHoldingRuns(months, state.runIndex, RunIndex::WorkerWait);
        ASSERT_TRUE(known);
        for (const std::optional<bool>& month : *known) {
            EXPECT_TRUE(month.has_value());
        }
    }

    // An empty store and trace for the next case.
    static void StartAnew() {
        std::filesystem::remove(TestStorePath() + "-wal");
        RemoveStoreAndTrace();
    }

    bool indexAnswers = true;  // whether the index should answer
    ViewerState literal{
        TestStore()};  // its index disabled: every answer is the literal statements'
};

// Even seeds answer from memory; on odd ones the schema changed once the index read the store, so
// that it reads it anew and, meanwhile, every answer is the literal statements'.
TEST_F(FastPathsTest, RandomStoresGiveTheLiteralAnswers) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StartAnew();
        RandomStore random(seed);
        StoreBuilder store(TestStorePath());
        random.Fill(store, 40 + static_cast<int>(random.Pick(300)));
        inspector.files["C:\\Tools\\edit.exe"] = FakeExecutable{FakeIcon(1), "Editor", "", ""};
        RunIndexTesting::Rebuild(state.runIndex);
        ExpectIndexAnswers();
        indexAnswers = seed % 2 == 0;
        if (!indexAnswers) {
            store.Execute("CREATE TABLE Unrelated(X);");
        }
        ExpectSameEverywhere(random);
    }
}

// A lone run at the edges of the periods of a year: one begun before the year and ended exactly
// at its end spans every month but December; runs from or to a bound exactly, and one that ends
// before it begins.
TEST_F(FastPathsTest, RunsAtThePeriodsBoundsAreAnsweredAsTheProbesAnswer) {
    const struct {
        const char* creation;
        const char* end;
    } runs[] = {
        {"2012-12-31 23:00:00", "2014-01-01 00:00:00"},
        {"2013-01-01 00:00:00", "2013-03-01 00:00:00"},
        {"2013-04-29 00:00:00", "2013-04-30 00:00:00"},
        {"2013-05-01 00:00:00", "2013-04-15 00:00:00"},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(std::string(run.creation) + " to " + run.end);
        StartAnew();
        StoreBuilder store(TestStorePath());
        store.AddRun({1, run.creation, run.end});
        RunIndexTesting::Rebuild(state.runIndex);
        ExpectIndexAnswers();
        for (const char* text : {"2013", "2013-04", "2013-04-29", "2013-12"}) {
            ExpectSameDrillDown(text);
        }
    }
}

// Runs at the least and the greatest rowid, there when the index read the store or written into
// a store it read empty.
TEST_F(FastPathsTest, RunsAtTheFirstAndLastRowidsAreAnswered) {
    const auto write = [](StoreBuilder& store) {
        for (const char* rowid : {"-9223372036854775808", "9223372036854775807"}) {
            store.Execute(std::string("INSERT INTO Process(rowid, ID, CreationTime, Destruction, "
                                      "CRC, PathID, UserID) VALUES(") +
                          rowid +
                          ", 1, JULIANDAY('2013-04-29 12:00:30'), "
                          "JULIANDAY('2013-04-29 12:10:00'), 7, 1, 1);");
        }
    };
    for (const bool afterwards : {false, true}) {
        SCOPED_TRACE(afterwards ? "written after the reading" : "read");
        StartAnew();
        StoreBuilder store(TestStorePath());
        if (!afterwards) {
            write(store);
        }
        RunIndexTesting::Rebuild(state.runIndex);
        if (afterwards) {
            write(store);
        }
        ExpectSameDrillDown("2013-04-29");
        ExpectSameLoad(At("2013-04-29 12:00:00"), 1200);
        ExpectSameTotals();
    }
}

// Stores every statement of a drill-down fails on, or the probe's own statement alone: no answer
// the probes would not give, and the probes' own records.
TEST_F(FastPathsTest, StoresTheStatementsFailOnGiveTheProbesRecords) {
    const std::function<void(StoreBuilder&)> spoilings[] = {
        [](StoreBuilder& store) {
            store.Execute("ALTER TABLE Process RENAME COLUMN ID TO RunID;");
        },
        [](StoreBuilder&) { DamageMiddleLeaf(TestStorePath(), "Process"); },
    };
    for (const auto& spoil : spoilings) {
        StartAnew();
        {
            StoreBuilder store(TestStorePath());
            store.Execute("BEGIN;");
            for (int id = 1; id <= 3000; ++id) {
                store.AddRun({id, "2013-04-29 12:00:00", "2013-04-29 12:10:00"});
            }
            store.Execute("COMMIT;");
            spoil(store);
        }
        RunIndexTesting::Rebuild(state.runIndex);
        for (const char* text : {"2013", "2013-04", "2013-04-29"}) {
            ExpectSameDrillDown(text);
            EXPECT_FALSE(TraceMessages().empty()) << text;
        }
    }
}

// Every kind of change a store sees, between two commands. The recorder's own (new runs, an open
// run given its end, a new executable) are answered at once, from what the index read before and
// what the answer itself reads anew; a run deleted too, since every row an answer names comes
// from the store. Any other change is noticed, at once or at the next look at the pages, after
// which the literal statements answer until the index has read the store anew.
TEST_F(FastPathsTest, EveryKindOfChangeIsAnsweredExactlyOrNoticed) {
    // A run deleted leaves the drill-downs and loads exact (every row they name is read from the
    // store), but not the totals, until the look.
    enum class Noticed { NeedNot, AtOnce, AtTheLook, TotalsAtTheLook };
    const struct {
        const char* change;
        Noticed noticed;
    } changes[] = {
        {"INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID) VALUES(501, "
         "JULIANDAY('2013-04-29 12:10:00'), JULIANDAY('2013-04-29 12:30:00'), 7, 1, 1);",
         Noticed::NeedNot},
        {"INSERT INTO Process(ID, CreationTime, Destruction, CRC, PathID, UserID) VALUES(502, "
         "JULIANDAY('2013-04-29 12:20:00'), NULL, 7, 1, 1);",
         Noticed::NeedNot},
        {"UPDATE Process SET Destruction=JULIANDAY('2013-04-29 12:40:00') WHERE ID=500;",
         Noticed::NeedNot},
        {"INSERT INTO Paths(ID, Directory) VALUES(9, 'C:\\Tools\\new.exe'); INSERT INTO "
         "Process(ID, CreationTime, Destruction, CRC, PathID, UserID) VALUES(503, "
         "JULIANDAY('2013-04-29 12:05:00'), JULIANDAY('2013-04-29 12:06:00'), 8, 9, 1);",
         Noticed::NeedNot},
        {"DELETE FROM Process WHERE rowid=(SELECT MIN(rowid) FROM Process WHERE Destruction "
         "NOTNULL AND CRC=7);",
         Noticed::TotalsAtTheLook},
        {"UPDATE Process SET CreationTime=JULIANDAY('2013-04-29 12:01:00'), "
         "Destruction=JULIANDAY('2013-04-29 12:02:00') WHERE rowid=(SELECT MAX(rowid) FROM "
         "Process WHERE Destruction NOTNULL AND CreationTime<JULIANDAY('2013-03-01'));",
         Noticed::AtTheLook},
        {"UPDATE Process SET CRC=8 WHERE rowid=(SELECT MIN(rowid) FROM Process WHERE CRC=7 AND "
         "Destruction NOTNULL);",
         Noticed::AtTheLook},
        {"INSERT INTO Process(rowid, ID, CreationTime, Destruction, CRC, PathID, UserID) "
         "VALUES(-40, 600, JULIANDAY('2013-04-29 12:00:30'), JULIANDAY('2013-04-29 12:00:40'), 7, "
         "1, 1);",
         Noticed::AtTheLook},
        {"CREATE TABLE Unrelated(X);", Noticed::AtOnce},
        {"VACUUM;", Noticed::AtOnce},
    };
    // In a store in write-ahead-log mode, the writes stay in the log, where the look finds them.
    for (const bool log : {false, true}) {
        for (const auto& change : changes) {
            if (log && (change.noticed == Noticed::NeedNot || change.noticed == Noticed::AtOnce)) {
                continue;
            }
            SCOPED_TRACE(std::string(log ? "log: " : "") + change.change);
            StartAnew();
            RandomStore random(99);
            StoreBuilder store(TestStorePath());
            random.Fill(store, 200);
            store.AddRun({500, "2013-04-29 12:05:00", nullptr});
            if (log) {
                store.UseWriteAheadLog();
            }
            RunIndexTesting::Rebuild(state.runIndex);
            indexAnswers = true;
            store.Execute(change.change);
            if (change.noticed == Noticed::TotalsAtTheLook) {
                ExpectSameDrillDown("2013-04");
                ExpectSameLoad(At("2013-04-29 12:00:00"), 1200);
            }
            if (change.noticed == Noticed::AtTheLook ||
                change.noticed == Noticed::TotalsAtTheLook) {
                // The log shows a frame to the look after the one that first saw it.
                RunIndexTesting::CheckStore(state.runIndex);
                RunIndexTesting::CheckStore(state.runIndex);
            }
            indexAnswers = change.noticed == Noticed::NeedNot;
            ExpectSameEverywhere(random);
            RunIndexTesting::Rebuild(state.runIndex);
            ExpectIndexAnswers();
            ExpectSameDrillDown("2013");
            ExpectSameTotals();
        }
    }
}

// Deletions of every shape, with the engine's secure deletion off (its pages of rows are freed as
// they are, left in the file) and on, in both journal modes, on a store that already has free
// pages: the drill-down lists and loads are exact at once, since every row they name is read
// from the store, and the look finds the deletion, after which every answer is exact again.
TEST_F(FastPathsTest, EveryDeletionIsFoundByTheLook) {
    const struct {
        const char* shape;
        std::function<std::string()> deletion;
    } deletions[] = {
        {"every run", [] { return "DELETE FROM Process;"; }},
        {"every run but the first",
         [] { return "DELETE FROM Process WHERE rowid>(SELECT MIN(rowid) FROM Process);"; }},
        {"the rows of a page",
         [] {
             const RowIdRange rows = RowsOfMiddlePage(TestStorePath());
             return "DELETE FROM Process WHERE rowid BETWEEN " + std::to_string(rows.first) +
                    " AND " + std::to_string(rows.last) + ";";
         }},
        {"one run of April",
         [] {
             return "DELETE FROM Process WHERE rowid=(SELECT MIN(rowid) FROM Process WHERE "
                    "Destruction NOTNULL AND CRC=7 AND CreationTime>JULIANDAY('2013-04-01'));";
         }},
    };
    for (const bool log : {false, true}) {
        for (const int secureDelete : {0, 1}) {
            for (const auto& deletion : deletions) {
                SCOPED_TRACE(std::string(log ? "log, " : "") + "secure_delete " +
                             std::to_string(secureDelete) + ": " + deletion.shape);
                StartAnew();
                RandomStore random(11);
                StoreBuilder store(TestStorePath());
                random.Fill(store, 400);
                store.Execute(
                    "UPDATE Process SET rowid=rowid*4096; CREATE TABLE Filler(X); WITH RECURSIVE "
                    "n(i) AS (SELECT 1 UNION ALL SELECT "
                    "i + 1 FROM n WHERE i < 40) INSERT INTO Filler SELECT randomblob(1500) FROM "
                    "n; DROP TABLE Filler;");
                ASSERT_NE(store.QueryText("PRAGMA freelist_count;"), "0");
                const std::string sql = deletion.deletion();
                if (log) {
                    store.UseWriteAheadLog();
                }
                RunIndexTesting::Rebuild(state.runIndex);
                indexAnswers = true;
                store.Execute("PRAGMA secure_delete=" + std::to_string(secureDelete) + ";");
                store.Execute(sql);
                for (const char* text : {"2013", "2013-04", "2013-04-29"}) {
                    ExpectSameDrillDown(text, false);
                }
                ExpectSameLoad(At("2013-04-29 12:00:00"), 1200);
                RunIndexTesting::CheckStore(state.runIndex);
                RunIndexTesting::CheckStore(state.runIndex);
                indexAnswers = false;
                ExpectSameEverywhere(random);
                RunIndexTesting::Rebuild(state.runIndex);
                ExpectIndexAnswers();
                ExpectSameDrillDown("2013-04");
                ExpectSameTotals();
            }
        }
    }
}

// A page damaged once the index has read the store, where only the look meets it, or where every
// answer's own catch-up does (a run without an end on every page): from the first read that meets
// the damage, the index gives up and every answer is the literal statements', with their records.
TEST_F(FastPathsTest, AStoreDamagedOnceReadIsAnsweredByTheLiteralStatements) {
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "met by the answers" : "met by the look");
        StartAnew();
        RandomStore random(5);
        StoreBuilder store(TestStorePath());
        random.Fill(store, 400);
        store.Execute(
            open ? "UPDATE Process SET Destruction=NULL WHERE rowid%20=0;"
                 : "UPDATE Process SET Destruction=CreationTime WHERE Destruction ISNULL;");
        RunIndexTesting::Rebuild(state.runIndex);
        ExpectIndexAnswers();
        DamageMiddleLeaf(TestStorePath(), "Process");
        if (!open) {
            RunIndexTesting::CheckStore(state.runIndex);
        }
        indexAnswers = false;
        for (const char* text : {"2013", "2013-04", "2013-04-29"}) {
            ExpectSameDrillDown(text);
        }
        for (int round = 0; round < 5; ++round) {
            ExpectSameLoad(random.Near(), 1200);
        }
        ExpectSameTotals();
        EXPECT_FALSE(TraceMessages().empty());
    }
}

// Another store put in place of the one read, by a rename as a person or a restore does it, is
// another file: the index reads it anew instead of answering from the one it read.
TEST_F(FastPathsTest, AStoreReplacedIsReadAnew) {
    RandomStore random(3);
    {
        StoreBuilder store(TestStorePath());
        random.Fill(store, 100);
    }
    RunIndexTesting::Rebuild(state.runIndex);
    const std::string other = TestStorePath() + ".new";
    {
        StoreBuilder store(other);
        RandomStore(4).Fill(store, 100);
    }
    std::filesystem::rename(other, TestStorePath());
    indexAnswers = false;
    ExpectSameEverywhere(random);
    RunIndexTesting::Rebuild(state.runIndex);
    indexAnswers = true;
    ExpectSameEverywhere(random);
}

// The upkeep reads the store on its own thread and catches up with every write, while this thread
// drills down as the interface thread would and workers load on theirs: every list is the probes'
// list, and ThreadSanitizer watches the index's state between the three.
TEST_F(FastPathsTest, UpkeepWorkerAndInterfaceThreadShareTheIndex) {
    RandomStore random(7);
    StoreBuilder store(TestStorePath());
    random.Fill(store, 150);
    state.runIndex.Use();
    frame.workerStart = WorkerStart::Thread;
    RecordingFrame probed;
    const CommandContext probes{literal, probed, probed, inspector};
    for (int round = 0; round < 40; ++round) {
        if (round % 8 == 0) {
            const std::string day = "2013-04-" + std::to_string(10 + round / 8);
            store.AddRun({1000 + round, (day + " 10:00:00").c_str(), (day + " 11:00:00").c_str()});
        }
        if (!state.LoadUnderWay()) {
            frame.Show(
                JumpToTypedTime(context, round % 2 ? "2013-04-29 12:00" : "2013-04-12 10:30"));
        }
        const char* text = round % 3 == 0 ? "2013" : (round % 3 == 1 ? "2013-04" : "2013-04-29");
        probed.dateBoxText = frame.dateBoxText = text;
        probed.Show(RunQuery(probes));
        frame.Show(RunQuery(context));
        frame.JoinWorkers();
        DeliverCompletions();
        EXPECT_EQ(frame.dateBoxList, probed.dateBoxList) << text << " round " << round;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    frame.JoinWorkers();
    ExpectIndexAnswers();
}

}  // namespace
