/*
 * Registers benchmarks that run four of the report tool's commands through RunReport against the
 * store and hand each, with one equivalent SQL statement, to Compare, which measures both. Each
 * benchmark reparses its arguments once, then runs the command five times with its output
 * collected in memory and only its size kept. The runs and totals statements filter the Process
 * table with the WHERE clause that SpanFilter builds from the store's own window bounds for the
 * span. Registration throws if the store yields no bounds for a span.
 */
#include "ReportBench.h"

#include "BenchCompare.h"
#include "VXQuery/store/WindowFilter.h"
#include "vxreport/ReportRun.h"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <sstream>
#include <stdexcept>

namespace {

using boost::gregorian::date;
using boost::gregorian::days;

// The columns shared by the runs and find statements: run id, start and end as text, CRC, and the
// user name and directory looked up by subquery.
const char SpanRunColumns[] =
    "SELECT Process.ID,DATETIME(CreationTime),DATETIME(Destruction),CRC,"
    "(SELECT UserName FROM VXLogUser WHERE VXLogUser.ID=Process.UserID),"
    "(SELECT Directory FROM Paths WHERE Paths.ID=Process.PathID) FROM Process";

// The ended runs of the span's window filter, as a WHERE clause.
std::string SpanFilter(const std::string& storePath, const Time& start, const Time& end) {
    // The bounds come from the store itself, so the shell statement filters exactly as the tool's
    // window filter does; an empty result stops registration with an exception.
    const WindowBounds bounds = BoundsOfSpan(Store{storePath}, start, end);
    if (!bounds) {
        throw std::runtime_error("no julian days for the span");
    }
    // Keeps only runs that have ended, those with a Destruction value.
    return " WHERE " + ConditionOf(WindowFilterOf(*bounds)) + " AND Destruction NOTNULL";
}

// Gives the YYYY-MM-DD form used as the commands' --from, --to and SQL dates; for example, 5 April
// 2013 becomes "2013-04-05".
std::string Day(const date& day) {
    return boost::gregorian::to_iso_extended_string(day);
}

void CompareReport(benchmark::State& state, const std::string& storePath,
                   std::vector<std::string> arguments, const std::string& sql) {
    // The store option goes first, so every command reads the same file that the shell statement
    // reads.
    arguments.insert(arguments.begin(), {"--store", storePath});
    const CommandLine line = *ParseCommandLine(arguments).line;
    // The lambda is the measured operation; a non-zero exit marks the benchmark skipped with the
    // tool's own error text, and DoNotOptimize keeps the built output from being dropped.
    Compare(state, storePath, {sql}, [&] {
        std::ostringstream out;
        std::ostringstream err;
        if (RunReport(line, {out, err, false, false}) != 0) {
            state.SkipWithError(err.str().c_str());
        }
        benchmark::DoNotOptimize(out.str().size());
    });
}

void Register(const char* name, const std::string& storePath, std::vector<std::string> arguments,
              std::string sql) {
    // The lambda captures by value because it is called after Register returns. With manual time,
    // the reported times are the ones the benchmark sets itself rather than the loop's wall clock.
    benchmark::RegisterBenchmark(
        name, [=](benchmark::State& state) { CompareReport(state, storePath, arguments, sql); })
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

void RegisterReportBenchmarks(const std::string& storePath, const Time& middle) {
    // For example, a middle of 2013-05-17 14:32 gives the day 2013-05-17, the year 2013-01-01 and
    // the next year 2014-01-01.
    const date day = middle.date();
    const date year(day.year(), 1, 1);
    const date nextYear(day.year() + 1, 1, 1);
    const std::string dayFilter = SpanFilter(storePath, Time(day), Time(day + days(1)));
    // The span runs from the day up to the next day, and the shell sorts as the tool does, by
    // start and then by id.
    Register("ReportRunsOfDay", storePath,
             {"runs", "--from", Day(day), "--to", Day(day + days(1)), "--format", "csv"},
             SpanRunColumns + dayFilter + " ORDER BY CreationTime,Process.ID;");

    const std::string yearFilter = SpanFilter(storePath, Time(year), Time(nextYear));
    // Per directory this gives the run count and the seconds of each run clipped to the year,
    // MAX(0, MIN(end, next year) - MAX(start, year)): a run from 2012-12-31 23:00 to 2013-01-01
    // 01:00 adds 3600. Rows sort by that sum, descending, then by directory.
    Register("ReportTotalsOfYear", storePath,
             {"totals", "--from", Day(year), "--to", Day(nextYear), "--format", "csv"},
             "SELECT d,COUNT(*),SUM(MAX(0,MIN(e,unixepoch('" + Day(nextYear) +
                 "'))-MAX(s,unixepoch('" + Day(year) +
                 "')))),DATETIME(MIN(s),'unixepoch'),DATETIME(MAX(e),'unixepoch') FROM (SELECT "
                 "(SELECT Directory FROM Paths WHERE Paths.ID=Process.PathID) AS d,"
                 "unixepoch(CreationTime) AS s,unixepoch(Destruction) AS e FROM Process" +
                 yearFilter + " LIMIT -1) GROUP BY d ORDER BY 3 DESC,1;");

    // The shell compares CreationTime with the Julian day of middle, and matches the program name
    // case-insensitively anywhere in the directory.
    const std::string after = IsoText(middle);
    Register("ReportFind", storePath,
             {"find", "explorer.exe", "--after", after, "--limit", "10", "--format", "csv"},
             SpanRunColumns +
                 std::string(" WHERE Destruction NOTNULL AND CreationTime>JULIANDAY('") + after +
                 "') AND PathID IN (SELECT ID FROM Paths WHERE "
                 "instr(lower(Directory),'explorer.exe')>0) ORDER BY CreationTime,Process.ID "
                 "LIMIT 10;");

    Register("ReportCheck", storePath, {"check"}, "PRAGMA quick_check;");
}
