// What a command decided the frame shows, as a value: the frame applies it in one place, in the
// order of the fields below, and a test reads it. A field left empty leaves that part of the frame
// as it is. Status texts and message boxes go through the ShellPort instead, since workers show
// them too and the order of the two must hold.
#pragma once

#include "VXQuery/geometry/PixelSize.h"
#include "VXQuery/geometry/Rect.h"
#include "VXQuery/store/PeriodCounts.h"

#include <optional>
#include <string>
#include <vector>

struct FrameUpdate {
    // The date box's drop-down list and its text emptied (CB_RESETCONTENT), which forgets the
    // figures of its items.
    bool resetDateBoxList = false;
    // Appended to the date box's list (CB_ADDSTRING), in order.
    std::vector<std::string> dateBoxItems;
    // The figures of the list's items, one an item in list order: the bar behind each item, and
    // the status text while the mouse is over it.
    std::optional<std::vector<PeriodCount>> dateBoxFigures;
    std::optional<std::string> dateBoxText;
    // The splitter placed by the load rule: three quarters of the screen y of the frame's lower
    // edge, clamped by the splitter.
    bool placeSplitter = false;
    // The timeline view's scrollable extent becomes this high (and as wide as the frame's list
    // makes it), with the scroll position back at the origin.
    std::optional<int> timelineHeight;
    // The timeline view scrolls the least that shows this bar (logical units), and repaints.
    std::optional<Rect> revealBar;
    // The whole timeline view and the whole details panel repaint, with erasing.
    bool repaintViews = false;
    // The details panel's scroll position goes to the origin without a redraw, then its scroll
    // size becomes this with a redraw and the position reset.
    std::optional<PixelSize> detailsScrollSize;
    // The Find dialog's "Only matching runs" check box.
    std::optional<bool> onlyMatchingChecked;
};
