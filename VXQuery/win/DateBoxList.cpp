// The item height is the one the system gives a list of its own with the box's font, read from a
// hidden box of the system's making, so that the list drops exactly as far as a plain box's would.
#include "DateBoxList.h"

#include "FrameShell.h"
#include "ShellState.h"
#include "VXQuery/app/BusyFigures.h"
#include "kit/AppModule.h"
#include "paint/PaintValues.h"
#include "vxshared/GdiOwners_win.h"

#include <commctrl.h>

namespace {

const UINT_PTR ListSubclassId = 1;

// What the box adds to the height its owner gives an owner-drawn selection field: its frame.
constexpr int OwnerDrawnFieldFrame = 6;

// The height a system-drawn box with the GUI font gives its selection field (index -1) or its
// list's items; 0 when no such box can be made.
int SystemItemHeight(HWND parent, int index) {
    HWND box = CreateWindowExA(0, "COMBOBOX", nullptr, WS_CHILD | CBS_DROPDOWN, 0, 0, 100, 100,
                               parent, nullptr, AppModule.GetModuleInstance(), nullptr);
    if (box == nullptr) {
        return 0;
    }
    SendMessageA(box, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    const LRESULT height = SendMessageA(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(index), 0);
    DestroyWindow(box);
    return height == CB_ERR ? 0 : static_cast<int>(height);
}

std::string StatusText() {
    std::string text(static_cast<std::size_t>(GetWindowTextLengthA(StatusBarHandle)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextA(StatusBarHandle, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::string ItemText(HWND box, UINT index) {
    const LRESULT length = SendMessageA(box, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) {
        return "";
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT copied =
        SendMessageA(box, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
    return text;
}

void FillWith(HDC dc, const RECT& rect, COLORREF colour) {
    const OwnedBrush brush(CreateSolidBrush(colour));
    if (brush) {
        FillRect(dc, &rect, brush.get());
    }
}

}  // namespace

void DateBoxList::Attach(HWND box) {
    box_ = box;
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(box_, &info) && info.hwndList != nullptr) {
        SetWindowSubclass(info.hwndList, ListProc, ListSubclassId,
                          reinterpret_cast<DWORD_PTR>(this));
    }
}

// The item under the mouse is followed by the mouse itself: a list may drop with an item focused
// and none selected, and the mouse moving onto that item then redraws nothing.
LRESULT CALLBACK DateBoxList::ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR id, DWORD_PTR self) {
    if (message == WM_MOUSEMOVE) {
        reinterpret_cast<DateBoxList*>(self)->MouseMovedOver(list, lParam);
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(list, ListProc, id);
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

void DateBoxList::MouseMovedOver(HWND list, LPARAM point) {
    if (!dropped_) {
        return;
    }
    const LRESULT found = SendMessageA(list, LB_ITEMFROMPOINT, 0, point);
    if (HIWORD(found) == 0) {
        ShowFiguresOf(LOWORD(found));
    }
}

void DateBoxList::SetFigures(const std::vector<PeriodCount>& figures) {
    figures_ = figures;
    shownIndex_ = -1;
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    if (box_ != nullptr && GetComboBoxInfo(box_, &info) && info.hwndList != nullptr) {
        InvalidateRect(info.hwndList, nullptr, TRUE);
    }
}

bool DateBoxList::Measure(HWND parent, MEASUREITEMSTRUCT& item) const {
    if (item.CtlType != ODT_COMBOBOX || item.CtlID != id_) {
        return false;
    }
    const bool field = item.itemID == static_cast<UINT>(-1);
    const int height =
        SystemItemHeight(parent, field ? -1 : 0) - (field ? OwnerDrawnFieldFrame : 0);
    if (height > 0) {
        item.itemHeight = static_cast<UINT>(height);
    }
    return true;
}

// The item as the system draws it, with the bar laid between its background and its text; the
// selected item keeps the highlight colours, its bar in the timeline's selected-bar colour.
bool DateBoxList::Draw(const DRAWITEMSTRUCT& item) {
    if (item.CtlType != ODT_COMBOBOX || item.CtlID != id_) {
        return false;
    }
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    FillWith(item.hDC, item.rcItem, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    if (item.itemID == static_cast<UINT>(-1)) {
        return true;
    }
    const bool inList = (item.itemState & ODS_COMBOBOXEDIT) == 0;
    if (inList && item.itemID < figures_.size()) {
        RECT bar = item.rcItem;
        bar.right = bar.left + BusyBarLength(figures_[item.itemID].inside, BusiestOf(figures_),
                                             item.rcItem.right - item.rcItem.left);
        FillWith(item.hDC, bar, ToColorRef(selected ? Paint::SelectedBarColour : BusyBarColour));
    }
    if (inList && selected && dropped_) {
        ShowFiguresOf(static_cast<int>(item.itemID));
    }
    const std::string text = ItemText(item.hwndItem, item.itemID);
    const int mode = SetBkMode(item.hDC, TRANSPARENT);
    {
        const TextColourChange colour(
            item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT place = item.rcItem;
        place.left += 2;
        DrawTextA(item.hDC, text.c_str(), static_cast<int>(text.size()), &place,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    SetBkMode(item.hDC, mode);
    if ((item.itemState & ODS_FOCUS) != 0) {
        DrawFocusRect(item.hDC, &item.rcItem);
    }
    return true;
}

void DateBoxList::DroppedDown() {
    dropped_ = true;
    shownIndex_ = -1;
    shownText_.clear();
    statusBefore_ = StatusText();
}

void DateBoxList::ClosedUp() {
    dropped_ = false;
    if (!shownText_.empty() && StatusText() == shownText_) {
        ShowStatus(TheFrameShell(), statusBefore_);
    }
    shownIndex_ = -1;
    shownText_.clear();
}

void DateBoxList::ShowFiguresOf(int index) {
    if (index == shownIndex_ || static_cast<std::size_t>(index) >= figures_.size()) {
        return;
    }
    shownIndex_ = index;
    shownText_ = BusyFiguresText(figures_[static_cast<std::size_t>(index)]);
    ShowStatus(TheFrameShell(), shownText_);
}
