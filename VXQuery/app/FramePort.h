// What the commands need from the main frame's windows that only the interface thread may ask
// for: the frame's width, the date box and its figures, the splitter, the views, and starting a
// worker. Every call below is made on the interface thread; a worker never receives this port.
// The main frame implements it; tests implement it with a recording fake.
#pragma once

#include "VXQuery/geometry/PixelSize.h"
#include "VXQuery/geometry/Rect.h"
#include "VXQuery/store/PeriodCounts.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where the user chose to save an export, and the file type chosen with it. The name is the
// dialog's own (UTF-16 on Windows), which the file calls take as it is.
struct ExportChoice {
    std::filesystem::path path;  // with the type's extension when the name had none
    bool json = false;
};

class FramePort {
  public:
    virtual ~FramePort() = default;

    // The main frame's outer width in pixels (its window rectangle, not its client area), which
    // sets the length of the time window.
    virtual int FrameWidth() = 0;

    // The date box's text.
    virtual std::string DateBoxText() = 0;
    virtual void SetDateBoxText(const std::string& text) = 0;
    // Empties the date box's drop-down list and its text (CB_RESETCONTENT).
    virtual void ResetDateBoxList() = 0;
    // Appends one text to the date box's drop-down list (CB_ADDSTRING).
    virtual void AddDateBoxItem(const std::string& text) = 0;
    // The figures of the list's items, one an item in list order: the bar behind each item, and
    // the status text while the mouse is over it. Resetting the list forgets them.
    virtual void SetDateBoxFigures(const std::vector<PeriodCount>& figures) = 0;

    // Places the splitter by the load rule: three quarters of the screen y of the frame's lower
    // edge, clamped by the splitter.
    virtual void PlaceSplitter() = 0;

    // Runs work on a new thread and detaches it; false when no thread could be started, in which
    // case work never runs.
    virtual bool StartWorker(std::function<void()> work) = 0;

    // The timeline view's ResetScroll(0, height): the scrollable extent becomes 0 wide and height
    // high, and the scroll position goes back to the origin.
    virtual void ResetTimelineScroll(int height) = 0;

    // Scrolls the timeline view the least that shows the bar (logical units) and invalidates it.
    virtual void ScrollTimelineTo(const Rect& bar) = 0;

    // Invalidates the whole timeline view and the whole details panel, with erasing.
    virtual void InvalidateViews() = 0;

    // The details panel's scroll position goes to the origin without a redraw, then its scroll
    // size becomes size with a redraw and the position reset.
    virtual void SetDetailsScrollSize(const PixelSize& size) = 0;

    // The Find dialog's "Only matching runs" check box follows the runs shown.
    virtual void ShowOnlyMatchingChecked(bool checked) = 0;

    // The standard Save As dialog, caption "Export", offering "CSV (*.csv)" and "JSON (*.json)",
    // with proposedName in its name box; nothing when the user cancelled it.
    virtual std::optional<ExportChoice> AskExportPath(const std::string& proposedName) = 0;
};
