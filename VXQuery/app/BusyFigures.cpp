// The bar lengths in whole seconds, so that equal times give equal bars whatever their fractions.
#include "BusyFigures.h"

#include "VXQuery/store/DurationSummary.h"

#include <algorithm>
#include <cstdint>

Duration BusiestOf(const std::vector<PeriodCount>& figures) {
    // Starting at zero makes an empty list give zero, which BusyBarLength turns into no bar.
    Duration busiest(0, 0, 0);
    for (const PeriodCount& figure : figures) {
        busiest = std::max(busiest, figure.inside);
    }
    return busiest;
}

int BusyBarLength(Duration inside, Duration busiest, int fullLength) {
    const std::int64_t seconds = inside.total_seconds();
    const std::int64_t most = busiest.total_seconds();
    if (seconds <= 0 || most <= 0 || fullLength < 1) {
        return 0;
    }
    // Integer rounding to the nearest pixel, halves up: 1 second against 1000 seconds busiest at
    // 100 pixels gives (200+1000)/2000 = 0, which the clamp raises to 1.
    const std::int64_t length = (2 * seconds * fullLength + most) / (2 * most);
    return static_cast<int>(std::clamp<std::int64_t>(length, 1, fullLength));
}

std::string BusyFiguresText(const PeriodCount& figures) {
    // Exactly one run takes the singular word.
    return std::to_string(figures.runs) + (figures.runs == 1 ? " run, " : " runs, ") +
           DurationSummaryText(figures.inside);
}
