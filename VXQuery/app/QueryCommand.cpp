// Query: the branch by the text's length, and the jump to a typed date and time.
#include "QueryCommand.h"

#include "DrillDown.h"
#include "Workers.h"
#include "VXQuery/store/WindowFilter.h"
#include "vxshared/StoreConnection.h"

FrameUpdate RunQuery(const CommandContext& context) {
    const StoreWaitBudget budget(CommandStoreWait);
    const std::string text = context.frame.DateBoxText();
    switch (text.size()) {
        case 4:
            return ListMonths(context, text);
        case 7:
            return ListDays(context, text);
        case 10:
            return ListHours(context, text);
        case 16:
            return JumpToTypedTime(context, text);
        default:
            return FrameUpdate();
    }
}

// The splitter is placed whether or not the load can start, as the user asked for a window.
FrameUpdate JumpToTypedTime(const CommandContext& context, const std::string& text) {
    FrameUpdate shown;
    if (context.state.LoadUnderWay()) {
        return shown;
    }
    Time start;
    if (!ParseTime(text.c_str(), start) || start.is_special()) {
        ShowStatus(context.shell, "Input not in YYYY-MM-DD HH:MM:SS format.");
        return shown;
    }
    shown.placeSplitter = true;
    TimeWindow& window = context.state.timeline.window;
    const TimeWindow shownBefore = window;
    StartLoad(context, LoadKind::TypedJump,
              BuildWindowFilter(context.state.store, window, start, context.frame.FrameWidth()),
              shownBefore);
    return shown;
}
