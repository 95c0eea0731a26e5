/*
 * Shows the runs as a hidden pane holding a report-style list control with no rows of its own: it
 * keeps only a row count, and each cell's text is fetched from rows_ when the control asks for it.
 * Reload and ShowUsers rebuild or update rows_ and then reapply the selection by run id, so a
 * selection survives a re-sort. Selections the user makes go to the timeline view. Selections this
 * code sets are marked with selecting_, so they do not loop back to the timeline. Activation posts
 * "View Process..." to the main window, and Ctrl+C copies text through the clipboard helpers
 * below.
 */
#include "RunListView.h"

#include "ShellState.h"
#include "VXQuery/res/resource.h"
#include "kit/AppModule.h"
#include "vxshared/HandleOwners_win.h"

#include <commctrl.h>

#include <algorithm>
#include <cstring>

namespace {

const WindowClassInfo ListClass = {"VexlogRunList", 0, nullptr, IDC_ARROW, 0};
// There is no WS_VISIBLE here, so Create leaves the pane hidden until someone shows it.
const DWORD PaneStyle = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
// LVS_OWNERDATA makes the control hold only a count and ask for each cell through
// LVN_GETDISPINFOA. LVS_SHOWSELALWAYS keeps the selection drawn while focus is elsewhere.
const DWORD ListStyle =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
const UINT ListId = 1;
// The columns' first widths, in pixels: a time, a duration, a file name, a product, a user, a path.
const int ColumnWidths[RunColumnCount] = {130, 130, 70, 110, 110, 110, 300};
// Ten attempts with 10 ms pauses wait roughly 100 ms before the copy is dropped.
const int ClipboardAttempts = 10;
const DWORD ClipboardRetryMilliseconds = 10;

// Another program may hold the clipboard for a moment (one that watches it reads every change), so
// a refusal is tried again a few times before the copy is given up.
bool OpenClipboardSoon(HWND owner) {
    for (int attempt = 0; attempt < ClipboardAttempts; ++attempt) {
        if (OpenClipboard(owner)) {
            return true;
        }
        Sleep(ClipboardRetryMilliseconds);
    }
    return false;
}

// Every failed step returns quietly and the copy is lost. OwnedGlobalMemory frees the block unless
// the clipboard has taken it.
void PutTextOnClipboard(HWND owner, const std::string& text) {
    OwnedGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, text.size() + 1));
    void* bytes = memory ? GlobalLock(memory.get()) : nullptr;
    if (bytes == nullptr) {
        return;
    }
    // The size + 1 bytes include the terminator that CF_TEXT needs.
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(memory.get());
    if (!OpenClipboardSoon(owner)) {
        return;
    }
    // Emptying the clipboard makes owner its owner, which SetClipboardData requires.
    EmptyClipboard();
    if (SetClipboardData(CF_TEXT, memory.get())) {
        // After a successful set the system owns the block, so it must not be freed here.
        memory.release();
    }
    CloseClipboard();
}

}  // namespace

// WM_NOTIFY rows are matched by notification code alone. Enter and a double click share
// OnActivate.
const MessageRoute<RunListView> RunListView::Routes[] = {
    {WM_CREATE, 0, &RunListView::OnCreate},
    {WM_SIZE, 0, &RunListView::OnSize},
    {WM_SETFOCUS, 0, &RunListView::OnSetFocus},
    {WM_NOTIFY, LVN_GETDISPINFOA, &RunListView::OnGetDisplayInfo},
    {WM_NOTIFY, LVN_COLUMNCLICK, &RunListView::OnColumnClick},
    {WM_NOTIFY, LVN_ITEMCHANGED, &RunListView::OnItemChanged},
    {WM_NOTIFY, NM_RETURN, &RunListView::OnActivate},
    {WM_NOTIFY, NM_DBLCLK, &RunListView::OnActivate},
    {WM_NOTIFY, LVN_KEYDOWN, &RunListView::OnKeyDown},
};

RunListView::RunListView(const TimelineSession& shown, VXScroll& timeline)
    : shown_(shown), timeline_(timeline) {}

HWND RunListView::Create(HWND parent) {
    return CreateKitWindow(ListClass, parent, RECT{0, 0, 0, 0}, nullptr, PaneStyle, 0, nullptr);
}

BOOL RunListView::ProcessWindowMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam,
                                       LRESULT& result) {
    return RouteMessage(*this, Routes, message, wParam, lParam, result);
}

LRESULT RunListView::OnCreate(WPARAM, LPARAM, BOOL& handled) {
    // The list starts at zero size, and OnSize later stretches it over the pane.
    list_ = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", ListStyle, 0, 0, 0, 0, m_hWnd,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ListId)),
                            AppModule.GetModuleInstance(), nullptr);
    SendMessageA(list_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
                 FALSE);
    SendMessageA(list_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int column = 0; column < RunColumnCount; ++column) {
        LVCOLUMNA header{};
        header.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        // LVM_INSERTCOLUMNA copies the title, so the const_cast never leads to a write.
        header.pszText = const_cast<char*>(RunColumnTitle(static_cast<RunColumn>(column)));
        header.cx = ColumnWidths[column];
        header.iSubItem = column;
        SendMessageA(list_, LVM_INSERTCOLUMNA, static_cast<WPARAM>(column),
                     reinterpret_cast<LPARAM>(&header));
    }
    handled = FALSE;
    return 0;
}

LRESULT RunListView::OnSize(WPARAM, LPARAM lParam, BOOL& handled) {
    // For WM_SIZE, LOWORD and HIWORD are the client width and height.
    MoveWindow(list_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
    handled = FALSE;
    return 0;
}

LRESULT RunListView::OnSetFocus(WPARAM, LPARAM, BOOL&) {
    // Focus on the pane is passed to the list so that keystrokes reach it.
    SetFocus(list_);
    return 0;
}

bool RunListView::Reload() {
    if (!shown_.IsReady()) {
        return false;
    }
    rows_.Rebuild(shown_.layout);
    // A selectedProcess of 0 means no run, so nothing gets selected.
    ShowRows(shown_.selectedProcess != 0 ? std::vector<std::int32_t>{shown_.selectedProcess}
                                         : std::vector<std::int32_t>{});
    ShowSortArrow();
    return true;
}

void RunListView::ShowUsers(unsigned generation, std::map<std::int32_t, std::string> users) {
    // The selection is saved as run ids before SetUsers, because a re-sort can move the rows.
    const std::vector<std::size_t> selected = SelectedRows();
    std::vector<std::int32_t> runs;
    for (const std::size_t row : selected) {
        runs.push_back(rows_.RunAt(row));
    }
    // Only a sort by user can reorder rows when names arrive. Otherwise a repaint is enough, since
    // cells are fetched on demand.
    const bool sortedByUser = rows_.SortColumn() == RunColumn::User;
    rows_.SetUsers(generation, std::move(users));
    if (sortedByUser) {
        ShowRows(runs);
    } else {
        InvalidateRect(list_, nullptr, TRUE);
    }
}

void RunListView::ShowSelectedRun(std::int32_t runId) {
    ShowRows(runId != 0 ? std::vector<std::int32_t>{runId} : std::vector<std::int32_t>{});
}

void RunListView::ShowRows(const std::vector<std::int32_t>& runs) {
    // While selecting_ is true, OnItemChanged ignores the change notices these calls raise.
    selecting_ = true;
    SendMessageA(list_, LVM_SETITEMCOUNT, rows_.Size(), 0);
    LVITEMA none{};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Index -1 applies to every row, and a state of zero clears selection and focus.
    SendMessageA(list_, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    bool first = true;
    for (const std::int32_t run : runs) {
        // Runs without a row are skipped. With runs {7, 3} where 7 has no row, 3 gets the focus
        // and is scrolled into view.
        const std::optional<std::size_t> row = rows_.RowOf(run);
        if (!row) {
            continue;
        }
        LVITEMA chosen{};
        chosen.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        chosen.state = LVIS_SELECTED | (first ? LVIS_FOCUSED : 0);
        SendMessageA(list_, LVM_SETITEMSTATE, *row, reinterpret_cast<LPARAM>(&chosen));
        if (first) {
            SendMessageA(list_, LVM_ENSUREVISIBLE, *row, FALSE);
        }
        first = false;
    }
    InvalidateRect(list_, nullptr, TRUE);
    selecting_ = false;
}

std::vector<std::size_t> RunListView::SelectedRows() const {
    std::vector<std::size_t> rows;
    int row = -1;
    // Each call searches after the given index, starting at -1, and returns -1 at the end. With
    // rows 2 and 5 selected, the loop sees 2, then 5, then -1.
    while ((row = static_cast<int>(SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(row),
                                                LVNI_SELECTED))) >= 0) {
        rows.push_back(static_cast<std::size_t>(row));
    }
    return rows;
}

void RunListView::ShowSortArrow() const {
    const HWND header = reinterpret_cast<HWND>(SendMessageA(list_, LVM_GETHEADER, 0, 0));
    for (int column = 0; column < RunColumnCount; ++column) {
        HDITEMA item{};
        item.mask = HDI_FORMAT;
        // The current format is read first so that only the sort flags change.
        SendMessageA(header, HDM_GETITEMA, column, reinterpret_cast<LPARAM>(&item));
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (rows_.SortColumn() == static_cast<RunColumn>(column)) {
            item.fmt |= rows_.Descending() ? HDF_SORTDOWN : HDF_SORTUP;
        }
        SendMessageA(header, HDM_SETITEMA, column, reinterpret_cast<LPARAM>(&item));
    }
}

LRESULT RunListView::OnGetDisplayInfo(WPARAM, LPARAM lParam, BOOL&) {
    LVITEMA& item = reinterpret_cast<NMLVDISPINFOA*>(lParam)->item;
    // Requests that want no text, give no room, or point outside the rows or columns are left
    // unanswered.
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0 ||
        item.iItem < 0 || static_cast<std::size_t>(item.iItem) >= rows_.Size() ||
        item.iSubItem < 0 || item.iSubItem >= RunColumnCount) {
        return 0;
    }
    const std::string text =
        rows_.Cell(static_cast<std::size_t>(item.iItem), static_cast<RunColumn>(item.iSubItem));
    // The text is cut to fit with its terminator. With a cchTextMax of 4, "abcdef" becomes "abc".
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    std::memcpy(item.pszText, text.data(), length);
    item.pszText[length] = '\0';
    return 0;
}

// The selected runs stay selected wherever the sort puts their rows.
LRESULT RunListView::OnColumnClick(WPARAM, LPARAM lParam, BOOL&) {
    const int column = reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem;
    if (column < 0 || column >= RunColumnCount) {
        return 0;
    }
    std::vector<std::int32_t> runs;
    for (const std::size_t row : SelectedRows()) {
        runs.push_back(rows_.RunAt(row));
    }
    rows_.SortBy(static_cast<RunColumn>(column));
    // The saved run ids are reselected at their new rows.
    ShowRows(runs);
    ShowSortArrow();
    return 0;
}

LRESULT RunListView::OnItemChanged(WPARAM, LPARAM lParam, BOOL&) {
    const NMLISTVIEW& change = *reinterpret_cast<const NMLISTVIEW*>(lParam);
    // Only a change into the selected state counts. Deselections and focus-only changes are
    // ignored.
    const bool becameSelected =
        (change.uNewState & LVIS_SELECTED) != 0 && (change.uOldState & LVIS_SELECTED) == 0;
    if (!selecting_ && becameSelected && change.iItem >= 0 &&
        static_cast<std::size_t>(change.iItem) < rows_.Size()) {
        // A row the user chose selects its run's bar in the timeline.
        timeline_.SelectRun(rows_.RunAt(static_cast<std::size_t>(change.iItem)));
    }
    return 0;
}

// The focused row's run is the one described, whichever rows are selected besides.
LRESULT RunListView::OnActivate(WPARAM, LPARAM, BOOL&) {
    const int row = static_cast<int>(
        SendMessageA(list_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.Size()) {
        return 0;
    }
    timeline_.SelectRun(rows_.RunAt(static_cast<std::size_t>(row)));
    // The command is posted rather than sent, so the frame handles "View Process..." after this
    // notification returns, with the run already selected.
    PostMessageA(MainWindowHandle, WM_COMMAND, ID_VIEW_PROCESS, 0);
    return 0;
}

LRESULT RunListView::OnKeyDown(WPARAM, LPARAM lParam, BOOL&) {
    const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
    // A negative GetKeyState means Ctrl was held when this key arrived.
    if (key == 'C' && GetKeyState(VK_CONTROL) < 0) {
        CopySelection();
    }
    return 0;
}

void RunListView::CopySelection() const {
    const std::vector<std::size_t> rows = SelectedRows();
    // With nothing selected, the clipboard is left untouched.
    if (!rows.empty()) {
        PutTextOnClipboard(m_hWnd, rows_.CopyText(rows));
    }
}
