// The timeline view's scroll extent.
#include "TimelineScroll.h"

#include "BarRect.h"

namespace {

constexpr std::int32_t SpaceBelowLastLine = 91;

}  // namespace

std::int32_t TimelineExtent(std::int32_t lineCount) {
    return LinePitch * lineCount + SpaceBelowLastLine;
}
