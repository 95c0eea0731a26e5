// Query: the branch by the text's length, and the jump to a typed date and time.
#include "QueryCommand.h"

#include "DrillDown.h"
#include "Workers.h"
#include "VXQuery/store/WindowFilter.h"
#include "vxshared/StoreConnection.h"

void RunQuery(const CommandContext& context) {
    const StoreWaitBudget budget(CommandStoreWait);
    const std::string text = context.frame.DateBoxText();
    switch (text.size()) {
        case 4:
            ListMonths(context, text);
            break;
        case 7:
            ListDays(context, text);
            break;
        case 10:
            ListHours(context, text);
            break;
        case 16:
            JumpToTypedTime(context, text);
            break;
        default:
            break;
    }
}

void JumpToTypedTime(const CommandContext& context, const std::string& text) {
    if (context.state.LoadUnderWay()) {
        return;
    }
    Time start;
    if (!ParseTime(text.c_str(), start) || start.is_special()) {
        ShowStatus(context.shell, "Input not in YYYY-MM-DD HH:MM:SS format.");
        return;
    }
    context.frame.PlaceSplitter();
    TimeWindow& window = context.state.timeline.window;
    const TimeWindow shownBefore = window;
    StartLoad(context, LoadKind::TypedJump,
              BuildWindowFilter(context.state.store, window, start, context.frame.FrameWidth()),
              shownBefore);
}
