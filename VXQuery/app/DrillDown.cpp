// The three drill-down lists. Periods are built from day and month numbers rather than by stepping
// dates, so that the end of the last period of 9999 (which Boost cannot hold as a date) never
// stops a list: its probe fails to read the bound and reports it like any other failed probe.
// The run index answers all periods of a list at once; a period it cannot tell is probed as
// before, in its turn, so the list and the trace records come out as the probes alone give them.
#include "DrillDown.h"

#include "VXQuery/store/PeriodProbe.h"
#include "VXQuery/store/RunIndex.h"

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

// Appends, in period order, the item of every period that holds a run.
void ListPeriodsHoldingRuns(const CommandContext& context, const ListedPeriods& listed) {
    const std::vector<std::optional<bool>> known =
        context.state.runIndex.PeriodsHoldingRuns(listed.periods);
    for (std::size_t i = 0; i < listed.periods.size(); ++i) {
        const Period& period = listed.periods[i];
        if (known[i] ? *known[i] : PeriodHoldsRun(period.from, period.to)) {
            context.frame.AddDateBoxItem(listed.items[i]);
        }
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
