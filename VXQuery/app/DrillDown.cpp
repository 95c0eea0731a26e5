// The three drill-down lists. Periods are built from day and month numbers rather than by stepping
// dates, so that the end of the last period of 9999 (which Boost cannot hold as a date) never
// stops a list: its probe fails to read the bound and reports it like any other failed probe.
// The run index answers all periods of a list at once; a period it cannot tell is probed as
// before, in its turn, so the list and the trace records come out as the probes alone give them.
// While the index reads the store (the first drill-down of a session, or one after the store
// changed in a way the index must read it anew), the periods are decided on a worker instead of
// the interface thread, and the list is filled once they are, unless another list was asked for
// meanwhile.
#include "DrillDown.h"

#include "VXQuery/store/PeriodProbe.h"
#include "VXQuery/store/RunIndex.h"
#include "VXQuery/store/StoreFile.h"
#include "vxshared/StoreConnection.h"
#include "vxshared/TraceLog.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <boost/lexical_cast.hpp>

#include <optional>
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

// The items of the periods that hold a run, in period order: the index's answers, and the probes'
// for the periods it cannot tell; the probes' alone when the index gave no answer.
std::vector<std::string> ItemsHoldingRuns(const Store& store, const ListedPeriods& listed,
                                          const KnownPeriods& known) {
    std::vector<std::string> items;
    for (std::size_t i = 0; i < listed.periods.size(); ++i) {
        const Period& period = listed.periods[i];
        const std::optional<bool> holds = known ? (*known)[i] : std::nullopt;
        if (holds ? *holds : PeriodHoldsRun(store, period.from, period.to)) {
            items.push_back(listed.items[i]);
        }
    }
    return items;
}

void AddItems(FramePort& frame, const std::vector<std::string>& items) {
    for (const std::string& item : items) {
        frame.AddDateBoxItem(item);
    }
}

// The worker's part; nothing thrown leaves it. An index that gives no answer in all of its wait
// is left to the probes.
void ListOnWorker(const WorkerContext& context, const ListedPeriods& listed, unsigned list) {
    try {
        const StoreWaitBudget budget(CommandStoreWait);
        const std::vector<std::string> items = ItemsHoldingRuns(
            context.state.store, listed,
            context.state.runIndex.PeriodsHoldingRuns(listed.periods, RunIndex::WorkerWait));
        ViewerState& state = context.state;
        ShellPort& shell = context.shell;
        shell.PostToInterface([&state, &shell, items, list](FramePort& frame) {
            if (state.listOnWorker == list) {
                AddItems(frame, items);
                ShowStatus(shell, "");
                state.listOnWorker = 0;
            }
        });
    } catch (const std::exception& error) {
        WriteTrace(error.what(), __LINE__, "Control");
    }
}

// Appends, in period order, the item of every period that holds a run.
void ListPeriodsHoldingRuns(const CommandContext& context, const ListedPeriods& listed) {
    ViewerState& state = context.state;
    RunIndex& index = state.runIndex;
    const unsigned list = ++state.drillDowns;
    if (state.listOnWorker != 0) {
        state.listOnWorker = 0;
        ShowStatus(context.shell, "");
    }
    index.Use();
    const std::optional<FileState> store = StateOfFile(state.store.path);
    if (store && store->size <= SmallStoreBytes) {
        index.WaitUntilReady(SmallStoreWait);
    }
    const KnownPeriods known = index.PeriodsHoldingRuns(listed.periods, RunIndex::InterfaceWait);
    if (known || !index.IsUsable()) {
        AddItems(context.frame, ItemsHoldingRuns(state.store, listed, known));
        return;
    }
    ShowStatus(context.shell, "Working...");
    state.listOnWorker = list;
    const WorkerContext worker = context.ForWorker();
    if (!context.frame.StartWorker(
            [worker, listed, list] { ListOnWorker(worker, listed, list); })) {
        state.listOnWorker = 0;
        ShowStatus(context.shell, "");
        AddItems(context.frame,
                 ItemsHoldingRuns(state.store, listed,
                                  index.PeriodsHoldingRuns(listed.periods, RunIndex::WorkerWait)));
    }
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

void ListMonths(const CommandContext& context, const std::string& text) {
    const std::optional<date> year = ReadYear(text);
    if (!year) {
        ShowStatus(context.shell, "Input expected YYYY");
        return;
    }
    context.frame.ResetDateBoxList();
    ListedPeriods listed;
    for (unsigned short month = 1; month <= 12; ++month) {
        const date first(year->year(), month, 1);
        const Time end = HourOf(first.end_of_month(), 24);
        listed.Add(HourOf(first, 0), end,
                   boost::gregorian::to_iso_extended_string(first).substr(0, 7));
    }
    ListPeriodsHoldingRuns(context, listed);
}

void ListDays(const CommandContext& context, const std::string& text) {
    context.frame.ResetDateBoxList();
    const std::optional<date> first = ReadDate(text + "-01");
    if (!first) {
        ShowStatus(context.shell, "Input expected YYYY-MM");
        return;
    }
    ListedPeriods listed;
    for (unsigned short number = first->day(); number <= first->end_of_month().day(); ++number) {
        const date day(first->year(), first->month(), number);
        listed.Add(HourOf(day, 0), HourOf(day, 24), boost::gregorian::to_iso_extended_string(day));
    }
    ListPeriodsHoldingRuns(context, listed);
}

void ListHours(const CommandContext& context, const std::string& text) {
    const std::optional<date> day = ReadDate(text);
    if (!day) {
        ShowStatus(context.shell, "Input expected YYYY-MM-DD");
        return;
    }
    context.frame.ResetDateBoxList();
    ListedPeriods listed;
    for (int hour = 0; hour < 24; ++hour) {
        const Time from = HourOf(*day, hour);
        listed.Add(from, from + hours(1), IsoText(from).substr(0, 16));
    }
    ListPeriodsHoldingRuns(context, listed);
}
