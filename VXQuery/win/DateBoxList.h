// The date box's drop-down list drawn by the frame: each item over a bar, in a light shade of the
// timeline's bar colour, as long as the item's period was busy relative to the busiest item, and
// the figures of the item under the mouse in the status bar while the list is dropped.
#pragma once

#include "VXQuery/store/PeriodCounts.h"

#include <windows.h>

#include <string>
#include <vector>

class DateBoxList {
  public:
    // The styles the date box adds for it: its items drawn by the frame, their texts kept by the
    // box all the same, so that CB_GETLBTEXT reads them as from a plain box.
    static constexpr DWORD Style = CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

    explicit DateBoxList(UINT id) : id_(id) {}

    // Watches the mouse over the box's list, which the system creates with the box.
    void Attach(HWND box);

    // The figures of the items, one an item in list order; the list redraws with them.
    void SetFigures(const std::vector<PeriodCount>& figures);
    // The list was emptied: its items have no figures until they are given again.
    void Forget() { figures_.clear(); }

    // WM_MEASUREITEM and WM_DRAWITEM sent to parent, the frame; false when they are not the box's.
    bool Measure(HWND parent, MEASUREITEMSTRUCT& item) const;
    bool Draw(const DRAWITEMSTRUCT& item);

    // CBN_DROPDOWN and CBN_CLOSEUP: the status text shown when the list drops is shown again when
    // it closes, unless something else was written there meanwhile.
    void DroppedDown();
    void ClosedUp();

  private:
    static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR self);
    void MouseMovedOver(HWND list, LPARAM point);
    void ShowFiguresOf(int index);

    const UINT id_;
    HWND box_ = nullptr;
    std::vector<PeriodCount> figures_;
    bool dropped_ = false;
    int shownIndex_ = -1;
    std::string statusBefore_;
    std::string shownText_;
};
