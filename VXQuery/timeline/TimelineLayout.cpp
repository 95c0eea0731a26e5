// Turning the loaded runs into bars: each run is clipped to the window, remembered as cut where
// it was, and placed on its line.
#include "TimelineLayout.h"

#include "BarDecorations.h"
#include "TimeScale.h"
#include "vxshared/TraceLog.h"

#include <stdexcept>

namespace {

const char Module[] = "View_Events";

// A run whose times could not be read (reported when it was loaded) has no place on the time
// axis and was given no line: it gets no bar. Any other run without a line has lost step with the
// line map; it gets no bar rather than a guessed line.
void LayBars(TimelineLayout& layout, const TimeWindow& shown) {
    const ProcessWindow& runs = layout.processWindow;
    for (const auto& [id, span] : runs.runMap) {
        if (span.creation.is_special() || span.destruction.is_special()) {
            continue;
        }
        const auto line = runs.lineMap.find(id);
        if (line == runs.lineMap.end()) {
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
        layout.bars[id] = BarRectFor(start, end, shown, line->second);
    }
}

// The local clock can fail to convert the calendar time; the model is complete by then, so the
// failure costs only the status text. A window kept to the runs of a text says so, and so does
// a window zoomed out; at one second per pixel the status names no level, as the program's own
// scale.
void ShowQueryTime(StatusLine& status, const ProcessWindow& runs, const TimeWindow& shown) {
    std::string text;
    try {
        text = "Queried at " + SimpleText(LocalTimeNow());
        if (runs.loadedPathText) {
            text += " (only runs of \"" + *runs.loadedPathText + "\")";
        }
        if (IsZoomedOut(shown)) {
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

void BuildLayout(const Store& store, const TimeWindow& window, TimelineLayout& layout,
                 DecorationCaches& caches, ExecutableInspector& inspector, StatusLine& status) {
    layout.bars.clear();
    layout.startedBefore.clear();
    layout.endsAfter.clear();
    LayBars(layout, window);
    GatherDecorations(store, window, layout, caches, inspector);
    ShowQueryTime(status, layout.processWindow, window);
}
