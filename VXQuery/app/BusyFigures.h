// How busy each period of a drill-down list was: the length of the bar behind its item, relative
// to the busiest item, and the figures the status bar shows for it.
#pragma once

#include "VXQuery/store/PeriodCounts.h"
#include "VXQuery/timeline/PaintOperation.h"

#include <string>
#include <vector>

// The bars' colour: the timeline's bar colour a quarter strong over white, light enough for the
// list's text to stay readable over it.
inline constexpr Paint::Colour BusyBarColour{
    static_cast<std::uint8_t>((Paint::BarColour.red + 3 * 255 + 2) / 4),
    static_cast<std::uint8_t>((Paint::BarColour.green + 3 * 255 + 2) / 4),
    static_cast<std::uint8_t>((Paint::BarColour.blue + 3 * 255 + 2) / 4)};

// The longest run time of the figures; zero for none.
Duration BusiestOf(const std::vector<PeriodCount>& figures);

// The bar of a period with run time inside, of fullLength pixels for the busiest: rounded to the
// nearest pixel, halves up, but at least one pixel for any time at all, so that a period that
// ran never looks idle; none for no time or a length below one.
int BusyBarLength(Duration inside, Duration busiest, int fullLength);

// "12 runs, 03:25:07" ("1 run, ..."), the time as the details write a total run time.
std::string BusyFiguresText(const PeriodCount& figures);
