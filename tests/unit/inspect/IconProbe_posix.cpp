// On POSIX the platform's inspector is our own, so its handles are image records.
#include "IconProbe.h"

IconSummary SummaryOfPlatformIcon(IconHandle icon) {
    return SummaryOfRecord(icon);
}
