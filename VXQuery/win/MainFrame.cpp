#include "MainFrame.h"

#include "FrameShell.h"
#include "ShellState.h"
#include "VXQuery/app/CheckStoreCommand.h"
#include "VXQuery/app/ExecutableActions.h"
#include "VXQuery/app/ExportCommand.h"
#include "VXQuery/app/FindCommand.h"
#include "VXQuery/app/LoadCompletion.h"
#include "VXQuery/app/Navigation.h"
#include "VXQuery/app/QueryCommand.h"
#include "VXQuery/app/RunListUsers.h"
#include "VXQuery/app/ViewProcess.h"
#include "VXQuery/app/ViewerState.h"
#include "VXQuery/geometry/Rect_win.h"
#include "VXQuery/geometry/SplitterLayout.h"
#include "VXQuery/res/resource.h"
#include "VXQuery/store/RecordedUsers.h"
#include "VXQuery/timeline/TimeScale.h"
#include "dialogs/AboutCtrl.h"
#include "dialogs/KeyCtrl.h"
#include "dialogs/SettingsDlg.h"
#include "kit/AppModule.h"
#include "kit/WindowText.h"
#include "vxshared/Identity.h"
#include "vxshared/PathText.h"

#include <commctrl.h>
#include <commdlg.h>

#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace {

const DWORD FrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
const DWORD FrameExStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
const DWORD BarStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
const DWORD CommandBarStyle =
    BarStyle | TBSTYLE_LIST | TBSTYLE_FLAT | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;
const DWORD StatusBarStyle = BarStyle | SBARS_SIZEGRIP;
const DWORD ToolBarStyle =
    BarStyle | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_NORESIZE;
const DWORD ReBarStyle = BarStyle | RBS_VARHEIGHT | RBS_BANDBORDERS | RBS_AUTOSIZE | CCS_NODIVIDER;
const DWORD SplitterStyle = BarStyle;
// The share of the upper pane the list takes when it is first shown, in hundredths.
const int ListShare = 40;
// The date box: 16 characters of the GUI font wide, its list 16 lines high.
const int DateBoxWidth = 16;
const int DateBoxLines = 16;

}  // namespace

// A handler that clears "handled" lets the message go on to the frame's defaults and then to the
// default window procedure.
const MessageRoute<CMainFrame> CMainFrame::Routes[] = {
    {WM_CREATE, 0, &CMainFrame::OnCreate},
    {WM_DESTROY, 0, &CMainFrame::OnDestroy},
    {WM_COMMAND, ID_APP_EXIT, &CMainFrame::OnExit},
    {WM_COMMAND, ID_USER, &CMainFrame::OnUser},
    {WM_COMMAND, ID_KEY, &CMainFrame::OnKey},
    {WM_COMMAND, ID_APP_ABOUT, &CMainFrame::OnAbout},
    {WM_KEYDOWN, 0, &CMainFrame::OnKeyDown},
    {WM_COMMAND, ID_VIEW_PROCESS, &CMainFrame::OnViewProcess},
    {WM_COMMAND, ID_OPEN_CONTAINING_FOLDER, &CMainFrame::OnCommand<OpenContainingFolder>},
    {WM_COMMAND, ID_RUN_SELECTED, &CMainFrame::OnCommand<RunSelected>},
    {WM_COMMAND, ID_QUERY, &CMainFrame::OnCommand<RunQuery>},
    {WM_COMMAND, ID_RIGHT, &CMainFrame::OnCommand<Right>},
    {WM_COMMAND, ID_LEFT, &CMainFrame::OnCommand<Left>},
    {WM_COMMAND, ID_GO_TO_END, &CMainFrame::OnCommand<GoToEnd>},
    {WM_COMMAND, ID_GO_TO_START, &CMainFrame::OnCommand<GoToStart>},
    {WM_COMMAND, ID_EXPORT, &CMainFrame::OnCommand<ExportWindow>},
    {WM_COMMAND, ID_CHECK_STORE, &CMainFrame::OnCommand<CheckStore>},
    {WM_COMMAND, ID_FIND, &CMainFrame::OnFind},
    {WM_COMMAND, ID_FIND_NEXT, &CMainFrame::OnFindNext},
    {WM_COMMAND, ID_FIND_PREVIOUS, &CMainFrame::OnFindPrevious},
    {WM_COMMAND, ID_ZOOM_IN, &CMainFrame::OnCommand<ZoomIn>},
    {WM_COMMAND, ID_ZOOM_OUT, &CMainFrame::OnCommand<ZoomOut>},
    {WM_COMMAND, ID_ACTUAL_SIZE, &CMainFrame::OnCommand<ActualSize>},
    {WM_APP, 0, &CMainFrame::OnLoadCompleted},
    {WorkPostedMessage, 0, &CMainFrame::OnWorkPosted},
    {WM_COMMAND, ID_LIST, &CMainFrame::OnList},
    {BarSelectedMessage, 0, &CMainFrame::OnBarSelected},
    {WM_MEASUREITEM, 0, &CMainFrame::OnMeasureItem},
    {WM_DRAWITEM, 0, &CMainFrame::OnDrawItem},
    {WM_COMMAND, ID_DATE_BOX, &CMainFrame::OnDateBoxNotice},
};

// The views show the process-wide model, which outlives the frame and any worker.
CMainFrame::CMainFrame()
    : timelineView_(TheViewer().timeline),
      runListView_(TheViewer().timeline, timelineView_),
      detailsPanel_(TheViewer().timeline),
      findDialog_({[this](const std::string& text, bool backwards, bool onlyMatching) {
                       FindRun(Context(), text, backwards, onlyMatching);
                   },
                   [this](const std::optional<std::string>& text) {
                       const std::optional<FrameUpdate> shown = ShowOnlyRunsOf(Context(), text);
                       if (shown) {
                           Show(*shown);
                       }
                       return shown.has_value();
                   }}),
      dateBoxList_(ID_DATE_BOX) {}

HWND CMainFrame::Create() {
    HWND window = CreateFrame("VexlogFrame", IDR_MAINFRAME, IDR_MAINFRAME, IDR_MAINFRAME,
                              FrameStyle, FrameExStyle);
    if (window) {
        m_hAccel =
            LoadAcceleratorsA(AppModule.GetResourceInstance(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    }
    return window;
}

// The frame's keys work in the Find dialog too; what they leave is the dialog's.
BOOL CMainFrame::PreTranslateMessage(MSG* message) {
    return (m_hAccel && TranslateAcceleratorA(m_hWnd, m_hAccel, message)) ||
           findDialog_.TranslateDialogMessage(message);
}

BOOL CMainFrame::ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      LRESULT& result) {
    return RouteMessage(*this, Routes, message, wParam, lParam, result) ||
           CFrameWindowImpl::ProcessWindowMessage(window, message, wParam, lParam, result) ||
           ProcessHelperMessage(window, message, wParam, lParam, result);
}

// The bars in the order start-up builds them. The frame's own menu goes only once the command bar
// has taken it over; a rebar that cannot be made leaves the bars where they were created.
void CMainFrame::CreateBars() {
    if (commandBar_.Create(m_hWnd, CommandBarStyle) && commandBar_.AttachMenu(GetMenu(m_hWnd))) {
        commandBar_.LoadImages(IDR_MAINFRAME);
        SetMenu(m_hWnd, nullptr);
    }
    m_hWndStatusBar = CreateStatusWindowA(StatusBarStyle, "", m_hWnd, ATL_IDW_STATUS_BAR);
    MainWindowHandle = m_hWnd;
    HWND toolbar = CreateSimpleToolBarCtrl(m_hWnd, IDR_MAINFRAME, ToolBarStyle, ATL_IDW_TOOLBAR);
    m_hWndToolBar = CreateSimpleReBarCtrl(m_hWnd, ReBarStyle, ATL_IDW_TOOLBAR);
    AddSimpleReBarBand(m_hWndToolBar, commandBar_.m_hWnd, false);
    AddSimpleReBarBand(m_hWndToolBar, toolbar, true);
    DateBox = CreateToolbarComboBox(toolbar, ID_DATE_BOX, DateBoxWidth, DateBoxLines,
                                    CBS_DROPDOWN | DateBoxList::Style);
    dateBoxList_.Attach(DateBox);
    StatusBarHandle = m_hWndStatusBar;
}

// Until the first load places it, the splitter gives the timeline only its minimum height. The
// list starts hidden, the timeline alone in the upper pane.
void CMainFrame::CreatePanes() {
    m_hWndClient = splitter_.Create(m_hWnd, SplitterStyle);
    upperSplitter_.Create(splitter_.m_hWnd, SplitterStyle);
    timelineView_.Create(upperSplitter_.m_hWnd);
    runListView_.Create(upperSplitter_.m_hWnd);
    upperSplitter_.SetFirstPaneAlone(true);
    upperSplitter_.SetSplitterPanes(timelineView_.m_hWnd, runListView_.m_hWnd);
    detailsPanel_.Create(splitter_.m_hWnd);
    splitter_.SetSplitterPanes(upperSplitter_.m_hWnd, detailsPanel_.m_hWnd);
}

LRESULT CMainFrame::OnCreate(WPARAM, LPARAM, BOOL&) {
    CreateBars();
    UserOfProcess(CurrentProcess(), CurrentUserName);
    CurrentUserRecordId = LookUpRecordedUser(TheViewer().store, CurrentUserName);
    AppModule.GetMessageLoop()->AddMessageFilter(this);
    timelineView_.ResetScroll(0, 0);
    CreatePanes();
    return 0;
}

LRESULT CMainFrame::OnDestroy(WPARAM, LPARAM, BOOL& handled) {
    AppModule.GetMessageLoop()->RemoveMessageFilter(this);
    handled = FALSE;
    return 1;
}

LRESULT CMainFrame::OnExit(WPARAM, LPARAM, BOOL&) {
    PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    return 0;
}

// The dialogs are owned by the active window, which is the frame whenever its menu is used.
LRESULT CMainFrame::OnUser(WPARAM, LPARAM, BOOL&) {
    SettingsDlg(TheViewer().store).DoModal(GetActiveWindow(), 0);
    return 0;
}

LRESULT CMainFrame::OnKey(WPARAM, LPARAM, BOOL&) {
    KeyCtrl().DoModal(GetActiveWindow(), 0);
    return 0;
}

LRESULT CMainFrame::OnAbout(WPARAM, LPARAM, BOOL&) {
    AboutCtrl().DoModal(GetActiveWindow(), 0);
    return 0;
}

CommandContext CMainFrame::Context() {
    return CommandContext{TheViewer(), TheFrameShell(), *this, PlatformInspector()};
}

// A command that decides nothing the frame shows returns nothing.
template <auto command>
LRESULT CMainFrame::OnCommand(WPARAM, LPARAM, BOOL&) {
    if constexpr (std::is_void_v<decltype(command(Context()))>) {
        command(Context());
    } else {
        Show(command(Context()));
    }
    return 0;
}

// The arrow keys page only while the model is ready; every key gets the answer 1.
LRESULT CMainFrame::OnKeyDown(WPARAM wParam, LPARAM, BOOL&) {
    Show(KeyDown(Context(), static_cast<unsigned>(wParam)));
    return 1;
}

LRESULT CMainFrame::OnViewProcess(WPARAM, LPARAM, BOOL&) {
    Show(ViewProcess(Context(), detailsPanel_.Panel()));
    return 0;
}

LRESULT CMainFrame::OnFind(WPARAM, LPARAM, BOOL&) {
    findDialog_.Show(m_hWnd);
    return 0;
}

// With nothing searched yet, the keys open the dialog, where the text is asked for.
LRESULT CMainFrame::OnFindNext(WPARAM, LPARAM, BOOL&) {
    if (!FindAgain(Context(), false)) {
        findDialog_.Show(m_hWnd);
    }
    return 0;
}

LRESULT CMainFrame::OnFindPrevious(WPARAM, LPARAM, BOOL&) {
    if (!FindAgain(Context(), true)) {
        findDialog_.Show(m_hWnd);
    }
    return 0;
}

// The list follows the load after the model's own completion, which may have selected a run.
LRESULT CMainFrame::OnLoadCompleted(WPARAM wParam, LPARAM, BOOL&) {
    Show(LoadCompleted(Context(), wParam == 1));
    if (!upperSplitter_.ShowsFirstPaneAlone()) {
        ReloadList();
    }
    return 0;
}

// The bar keeps its share of the upper pane while hidden, and the list its rows and sort. A hidden
// list gives the keyboard focus back to the panes, whose keys reach the frame.
LRESULT CMainFrame::OnList(WPARAM, LPARAM, BOOL&) {
    const bool show = upperSplitter_.ShowsFirstPaneAlone();
    if (show && !listPlaced_) {
        upperSplitter_.SetSplitterPos(upperSplitter_.Length() * (100 - ListShare) / 100);
        listPlaced_ = true;
    }
    const bool listHadFocus = IsChild(runListView_.m_hWnd, GetFocus()) != FALSE;
    upperSplitter_.SetFirstPaneAlone(!show);
    if (listHadFocus) {
        SetFocus(m_hWndClient);
    }
    CheckMenuItem(commandBar_.Menu(), ID_LIST, MF_BYCOMMAND | (show ? MF_CHECKED : MF_UNCHECKED));
    const SIZE extent = timelineView_.ScrollSize();
    timelineView_.SetScrollSize(TimelineWidth(), extent.cy, true, false);
    if (show) {
        ReloadList();
    }
    return 0;
}

LRESULT CMainFrame::OnBarSelected(WPARAM, LPARAM, BOOL&) {
    runListView_.ShowSelectedRun(TheViewer().timeline.selectedProcess);
    return 0;
}

void CMainFrame::ReloadList() {
    if (!runListView_.Reload()) {
        return;
    }
    const unsigned generation = runListView_.Rows().Generation();
    ReadListUsers(Context(), runListView_.Rows().RunIds(),
                  [this, generation](std::map<std::int32_t, std::string> users) {
                      runListView_.ShowUsers(generation, std::move(users));
                  });
}

// The window's pixels at its zoom level.
int CMainFrame::TimelineWidth() const {
    if (upperSplitter_.ShowsFirstPaneAlone()) {
        return 0;
    }
    const TimeWindow& window = TheViewer().timeline.window;
    return PixelOffset(window, window.end);
}

// The work the workers posted so far, in the order they posted it.
LRESULT CMainFrame::OnWorkPosted(WPARAM, LPARAM, BOOL&) {
    for (PostedWork work = TakePostedWork(); work; work = TakePostedWork()) {
        Show(work(*this));
    }
    return 0;
}

// The date box's list is drawn here; every other owner-drawn item goes on to the defaults.
LRESULT CMainFrame::OnMeasureItem(WPARAM, LPARAM lParam, BOOL& handled) {
    handled = dateBoxList_.Measure(m_hWnd, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    return TRUE;
}

LRESULT CMainFrame::OnDrawItem(WPARAM, LPARAM lParam, BOOL& handled) {
    handled = dateBoxList_.Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
}

// Only watched: every notice of the date box goes on to the helper and the defaults.
LRESULT CMainFrame::OnDateBoxNotice(WPARAM wParam, LPARAM, BOOL& handled) {
    if (HIWORD(wParam) == CBN_DROPDOWN) {
        dateBoxList_.DroppedDown();
    } else if (HIWORD(wParam) == CBN_CLOSEUP) {
        dateBoxList_.ClosedUp();
    }
    handled = FALSE;
    return 0;
}

// The outer width: the window rectangle, not the client area.
int CMainFrame::FrameWidth() {
    RECT frame = {};
    GetWindowRect(m_hWnd, &frame);
    return frame.right - frame.left;
}

std::string CMainFrame::DateBoxText() {
    return WindowTextOf(DateBox);
}

// The share of the timeline follows the frame's lower edge on the screen.
void CMainFrame::PlaceSplitter() {
    RECT frame = {};
    GetWindowRect(m_hWnd, &frame);
    splitter_.SetSplitterPos(LoadSplitterPosition(frame.bottom));
}

bool CMainFrame::StartWorker(std::function<void()> work) {
    try {
        std::thread(std::move(work)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// Every part in the order of FrameUpdate's fields.
void CMainFrame::Show(const FrameUpdate& shown) {
    ShowDateBox(shown);
    if (shown.placeSplitter) {
        PlaceSplitter();
    }
    ShowViews(shown);
    if (shown.onlyMatchingChecked) {
        findDialog_.SetOnlyMatching(*shown.onlyMatchingChecked);
    }
}

void CMainFrame::ShowDateBox(const FrameUpdate& shown) {
    if (shown.resetDateBoxList) {
        SendMessageA(DateBox, CB_RESETCONTENT, 0, 0);
        dateBoxList_.Forget();
    }
    for (const std::string& item : shown.dateBoxItems) {
        SendMessageA(DateBox, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    if (shown.dateBoxFigures) {
        dateBoxList_.SetFigures(*shown.dateBoxFigures);
    }
    if (shown.dateBoxText) {
        SetWindowTextA(DateBox, shown.dateBoxText->c_str());
    }
}

void CMainFrame::ShowViews(const FrameUpdate& shown) {
    if (shown.timelineHeight) {
        timelineView_.ResetScroll(TimelineWidth(), *shown.timelineHeight);
    }
    if (shown.revealBar) {
        RevealBar(*shown.revealBar);
    }
    if (shown.repaintViews) {
        InvalidateRect(timelineView_.m_hWnd, nullptr, TRUE);
        InvalidateRect(detailsPanel_.m_hWnd, nullptr, TRUE);
    }
    if (shown.detailsScrollSize) {
        detailsPanel_.ApplyScrollSize(*shown.detailsScrollSize);
    }
}

// The bar revealed is one a search found: the Find dialog, which may still be open, steps off the
// part of it the timeline shows.
void CMainFrame::RevealBar(const Rect& bar) {
    timelineView_.ScrollToShow(ToWinRect(bar));
    InvalidateRect(timelineView_.m_hWnd, nullptr, TRUE);
    const POINT offset = timelineView_.ScrollOffset();
    RECT shown = ToWinRect(bar);
    OffsetRect(&shown, -offset.x, -offset.y);
    RECT client = {};
    GetClientRect(timelineView_.m_hWnd, &client);
    if (IntersectRect(&shown, &shown, &client)) {
        MapWindowPoints(timelineView_.m_hWnd, nullptr, reinterpret_cast<POINT*>(&shown), 2);
        findDialog_.StepAsideFrom(shown);
    }
}

// A name typed without an extension gets the chosen type's, so that the file opens with the
// program that reads that type. The dialog's wide form keeps every letter of the name.
std::optional<ExportChoice> CMainFrame::AskExportPath(const std::string& proposedName) {
    static const wchar_t Types[] = L"CSV (*.csv)\0*.csv\0JSON (*.json)\0*.json\0";
    const std::wstring proposed = PathOfText(proposedName).native();
    std::wstring name(32768, L'\0');
    name.replace(0, proposed.size(), proposed);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = m_hWnd;
    dialog.lpstrFilter = Types;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrTitle = L"Export";
    dialog.Flags =
        OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    if (!GetSaveFileNameW(&dialog)) {
        return std::nullopt;
    }
    std::wstring chosen = name.c_str();
    const bool json = dialog.nFilterIndex == 2;
    const std::size_t dot = chosen.find_last_of(L'.');
    const std::size_t folder = chosen.find_last_of(L"\\/");
    if (dot == std::wstring::npos || (folder != std::wstring::npos && dot < folder)) {
        chosen += json ? L".json" : L".csv";
    }
    return ExportChoice{std::filesystem::path(std::move(chosen)), json};
}
