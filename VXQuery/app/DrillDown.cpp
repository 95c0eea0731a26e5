// The three drill-down lists. Periods are built from day and month numbers rather than by stepping
// dates, so that the end of the last period of 9999 (which Boost cannot hold as a date) never
// stops a list: its probe fails to read the bound and reports it like any other failed probe.
// The run index answers all periods of a list at once; a period it cannot tell is probed as
// before, in its turn, so the list and the trace records come out as the probes alone give them.
// While the index reads the store (the first drill-down of a session, or one after the store
// changed in a way the index must read it anew), the periods are decided on a worker instead of
// the interface thread, and the list is filled once they are, unless another list was asked for
// meanwhile. The figures of the listed periods (runs and run time) follow the same rule; the index
// counts them in memory, so the interface thread has them at once whenever it answers, and a
// list's items never wait for its figures.
#include "DrillDown.h"

#include "Background.h"
#include "VXQuery/store/PeriodCounts.h"
#include "VXQuery/store/PeriodProbe.h"
#include "VXQuery/store/RunIndex.h"
#include "VXQuery/store/StoreFile.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/lexical_cast.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace {

using boost::gregorian::date;
using boost::posix_time::hours;

// The periods of one list and the text each adds when it holds a run.
struct ListedPeriods {
    std::vector<Period> periods;
    std::vector<std::string> items;

    void Add(const Time& from, const Time& to, const std::string& item) {
        periods.push_back({from, to});
        items.push_back(item);
    }
};

// The index reads a store this small in a blink, so the interface thread waits for it rather than
// leave the list to a worker, which would show it a moment later.
constexpr std::uint64_t SmallStoreBytes = std::uint64_t{4} << 20;
constexpr std::chrono::seconds SmallStoreWait{10};

using KnownPeriods = std::optional<std::vector<std::optional<bool>>>;

// The periods that hold a run, with their items, in period order: the index's answers, and the
// probes' for the periods it cannot tell; the probes' alone when the index gave no answer.
ListedPeriods HoldingRuns(const Store& store, const ListedPeriods& listed,
                          const KnownPeriods& known) {
    ListedPeriods holding;
    for (std::size_t i = 0; i < listed.periods.size(); ++i) {
        const Period& period = listed.periods[i];
        const std::optional<bool> holds = known ? (*known)[i] : std::nullopt;
        if (holds ? *holds : PeriodHoldsRun(store, period.from, period.to)) {
            holding.Add(period.from, period.to, listed.items[i]);
        }
    }
    return holding;
}

// Empties the list, and with it the figures a worker may still be counting for it.
void ResetList(const CommandContext& context, FrameUpdate& shown) {
    shown.resetDateBoxList = true;
    context.state.drillDown.figures.Drop();
}

// Hands a worker's figures to the list they were counted for, unless it was replaced or emptied;
// a list whose figures could not be counted keeps its items without bars.
void PostFigures(const WorkerContext& worker, std::optional<std::vector<PeriodCount>> counted,
                 const Claim& claim) {
    if (counted) {
        PostAnswer(worker, claim, [figures = std::move(*counted)](const CommandContext&) {
            FrameUpdate shown;
            shown.dateBoxFigures = figures;
            return shown;
        });
    }
}

std::optional<std::vector<PeriodCount>> CountOnWorker(const WorkerContext& worker,
                                                      const std::vector<Period>& periods) {
    return CountRunsOfPeriods(periods, worker.state.runIndex, RunIndex::WorkerWait);
}

// The figures of the listed periods: at once when the index answers within the interface
// thread's wait, else from a worker (none when it cannot start).
void ShowFigures(const CommandContext& context, const std::vector<Period>& periods,
                 FrameUpdate& shown) {
    if (periods.empty()) {
        return;
    }
    shown.dateBoxFigures =
        IndexedCountRunsOfPeriods(periods, context.state.runIndex, RunIndex::InterfaceWait);
    if (shown.dateBoxFigures) {
        return;
    }
    const Claim claim = AskFor(context.state.drillDown.figures);
    if (!RunInBackground(context, [periods, claim](const WorkerContext& worker) {
            PostFigures(worker, CountOnWorker(worker, periods), claim);
        })) {
        context.state.drillDown.figures.Drop();
    }
}

// The worker's part of a list: an index that gives no answer in all of its wait is left to the
// probes. The figures follow the items.
void ListOnWorker(const WorkerContext& worker, const ListedPeriods& listed, const Claim& list,
                  const Claim& figures) {
    const ListedPeriods holding = HoldingRuns(
        worker.state.store, listed,
        PeriodsHoldingRuns(listed.periods, worker.state.runIndex, RunIndex::WorkerWait));
    PostAnswer(worker, list, [items = holding.items](const CommandContext& context) {
        ShowStatus(context.shell, "");
        FrameUpdate shown;
        shown.dateBoxItems = items;
        return shown;
    });
    if (!holding.periods.empty()) {
        PostFigures(worker, CountOnWorker(worker, holding.periods), figures);
    }
}

// Appends the items of the periods that hold runs and gives the frame their figures.
void ShowHolding(const CommandContext& context, const ListedPeriods& listed,
                 const KnownPeriods& known, FrameUpdate& shown) {
    const ListedPeriods holding = HoldingRuns(context.state.store, listed, known);
    shown.dateBoxItems = holding.items;
    ShowFigures(context, holding.periods, shown);
}

// The list decided on a worker; on the interface thread when none starts.
void ListInBackground(const CommandContext& context, const ListedPeriods& listed,
                      FrameUpdate& shown) {
    ViewerState& state = context.state;
    ShowStatus(context.shell, "Working...");
    const Claim list = AskFor(state.drillDown.list);
    const Claim figures = AskFor(state.drillDown.figures);
    if (RunInBackground(context, [listed, list, figures](const WorkerContext& worker) {
            ListOnWorker(worker, listed, list, figures);
        })) {
        return;
    }
    state.drillDown.list.Drop();
    state.drillDown.figures.Drop();
    ShowStatus(context.shell, "");
    ShowHolding(context, listed,
                PeriodsHoldingRuns(listed.periods, state.runIndex, RunIndex::WorkerWait), shown);
}

// Appends, in period order, the item of every period that holds a run, then gives the frame
// their figures.
FrameUpdate ListPeriodsHoldingRuns(const CommandContext& context, const ListedPeriods& listed,
                                   FrameUpdate shown) {
    ViewerState& state = context.state;
    RunIndex& index = state.runIndex;
    if (state.drillDown.list.Asked()) {
        state.drillDown.list.Drop();
        ShowStatus(context.shell, "");
    }
    index.Use();
    const std::optional<FileState> store = StateOfFile(state.store.path);
    if (store && store->size <= SmallStoreBytes) {
        index.WaitUntilReady(SmallStoreWait);
    }
    const KnownPeriods known = PeriodsHoldingRuns(listed.periods, index, RunIndex::InterfaceWait);
    if (known || !index.IsUsable()) {
        ShowHolding(context, listed, known, shown);
    } else {
        ListInBackground(context, listed, shown);
    }
    return shown;
}

// January 1 of a year typed as an integer (an optional sign and digits) within Boost's range of
// years, 1400 to 9999.
std::optional<date> ReadYear(const std::string& text) {
    try {
        const int year = boost::lexical_cast<int>(text);
        if (year < 1400 || year > 9999) {
            return std::nullopt;
        }
        return date(static_cast<unsigned short>(year), 1, 1);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Three numbers in year, month, day order, separated by any of ",-. /".
std::optional<date> ReadDate(const std::string& text) {
    try {
        return boost::gregorian::from_simple_string(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Time HourOf(const date& day, int hour) {
    return Time(day, hours(hour));
}

}  // namespace

FrameUpdate ListMonths(const CommandContext& context, const std::string& text) {
    const std::optional<date> year = ReadYear(text);
    FrameUpdate shown;
    if (!year) {
        ShowStatus(context.shell, "Input expected YYYY");
        return shown;
    }
    ResetList(context, shown);
    ListedPeriods listed;
    for (unsigned short month = 1; month <= 12; ++month) {
        const date first(year->year(), month, 1);
        const Time end = HourOf(first.end_of_month(), 24);
        listed.Add(HourOf(first, 0), end,
                   boost::gregorian::to_iso_extended_string(first).substr(0, 7));
    }
    return ListPeriodsHoldingRuns(context, listed, std::move(shown));
}

FrameUpdate ListDays(const CommandContext& context, const std::string& text) {
    FrameUpdate shown;
    ResetList(context, shown);
    const std::optional<date> first = ReadDate(text + "-01");
    if (!first) {
        ShowStatus(context.shell, "Input expected YYYY-MM");
        return shown;
    }
    ListedPeriods listed;
    for (unsigned short number = first->day(); number <= first->end_of_month().day(); ++number) {
        const date day(first->year(), first->month(), number);
        listed.Add(HourOf(day, 0), HourOf(day, 24), boost::gregorian::to_iso_extended_string(day));
    }
    return ListPeriodsHoldingRuns(context, listed, std::move(shown));
}

FrameUpdate ListHours(const CommandContext& context, const std::string& text) {
    const std::optional<date> day = ReadDate(text);
    FrameUpdate shown;
    if (!day) {
        ShowStatus(context.shell, "Input expected YYYY-MM-DD");
        return shown;
    }
    ResetList(context, shown);
    ListedPeriods listed;
    for (int hour = 0; hour < 24; ++hour) {
        const Time from = HourOf(*day, hour);
        listed.Add(from, from + hours(1), IsoText(from).substr(0, 16));
    }
    return ListPeriodsHoldingRuns(context, listed, std::move(shown));
}
