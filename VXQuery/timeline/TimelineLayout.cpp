// Turning the loaded runs into bars: each run is clipped to the window, remembered as cut where
// it was, and placed on its line.
#include "TimelineLayout.h"

#include "BarDecorations.h"
#include "vxshared/TraceLog.h"

#include <stdexcept>

namespace {

const char Module[] = "View_Events";

// A run whose times could not be read (reported when it was loaded) has no place on the time
// axis and was given no line: it gets no bar. Any other run without a line has lost step with the
// line map; it gets no bar rather than a guessed line.
void LayBars(TimelineLayout& layout, const ProcessWindow& window) {
    const TimeWindow& shown = layout.window;
    for (const auto& [id, span] : window.runMap) {
        if (span.creation.is_special() || span.destruction.is_special()) {
            continue;
        }
        const auto line = window.lineMap.find(id);
        if (line == window.lineMap.end()) {
            WriteTrace("Could not find line for process", __LINE__, Module);
            continue;
        }
        Time start = span.creation;
        Time end = span.destruction;
        if (start < shown.start) {
            layout.startedBefore.insert(id);
            start = shown.start;
        }
        if (end > shown.end) {
            layout.endsAfter.insert(id);
            end = shown.end;
        }
        layout.bars[id] = BarRectFor(start, end, shown.start, line->second, shown.secondsPerPixel);
    }
}

// The local clock can fail to convert the calendar time; the model is complete by then, so the
// failure costs only the status text. A window kept to the runs of a text says so, and so does
// a window zoomed out.
void ShowQueryTime(StatusLine& status, const ProcessWindow& window, const TimeWindow& shown) {
    std::string text;
    try {
        text = "Queried at " + SimpleText(LocalTimeNow());
        if (window.loadedPathText) {
            text += " (only runs of \"" + *window.loadedPathText + "\")";
        }
        if (shown.secondsPerPixel != 1) {
            text += " (" + std::to_string(shown.secondsPerPixel) + " s per pixel)";
        }
    } catch (const std::runtime_error& error) {
        WriteTrace(error.what(), __LINE__, Module);
        return;
    }
    if (!status.SetStatusText(text)) {
        WriteTrace(LastErrorText(), __LINE__, Module);
    }
}

}  // namespace

void BuildLayout(const Store& store, TimelineLayout& layout, ProcessWindow& window,
                 ExecutableInspector& inspector, StatusLine& status) {
    layout.bars.clear();
    layout.startedBefore.clear();
    layout.endsAfter.clear();
    LayBars(layout, window);
    GatherDecorations(store, layout, window, inspector);
    ShowQueryTime(status, window, layout.window);
}
