// The main window: it builds its children and the shell state when it is created, and its message
// table is the one switchboard through which every menu item, button and worker notification
// reaches its handler.
#pragma once

#include "VXQuery/app/CommandContext.h"
#include "VXQuery/app/FramePort.h"
#include "DateBoxList.h"
#include "RunListView.h"
#include "VXScroll.h"
#include "VXTimeInfo.h"
#include "dialogs/FindDlg.h"
#include "kit/CommandBarCtrl.h"
#include "kit/FrameWindowImpl.h"
#include "kit/MessageLoop.h"
#include "kit/MessageMap.h"
#include "kit/SplitterWindow.h"
#include "kit/ToolBarHelper.h"

#include <windows.h>

// The frame answers what the commands ask of it (FramePort) and shows what they decided, on the
// interface thread only; what the workers use lives apart from it (FrameShell), since a worker
// may outlive it.
class CMainFrame : public CFrameWindowImpl,
                   public CMessageFilter,
                   public CToolBarHelper,
                   private FramePort {
  public:
    CMainFrame();

    // Creates the frame window; null when it cannot be created.
    HWND Create();

    BOOL PreTranslateMessage(MSG* message) override;
    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;

  private:
    static const MessageRoute<CMainFrame> Routes[];

    void CreateBars();
    void CreatePanes();
    CommandContext Context();

    int FrameWidth() override;
    std::string DateBoxText() override;
    bool StartWorker(std::function<void()> work) override;
    std::optional<ExportChoice> AskExportPath(const std::string& proposedName) override;

    // Applies what a command or a posted answer decided the frame shows.
    void Show(const FrameUpdate& shown);
    void ShowDateBox(const FrameUpdate& shown);
    void ShowViews(const FrameUpdate& shown);
    void PlaceSplitter();
    void RevealBar(const Rect& bar);

    // The handler of a command that takes nothing but the context: it runs on the frame's
    // context, and the frame shows what it decided.
    template <auto command>
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam, BOOL& handled);

    LRESULT OnCreate(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnDestroy(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnExit(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnUser(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnKey(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnAbout(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnViewProcess(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnFind(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnFindNext(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnFindPrevious(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnLoadCompleted(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnWorkPosted(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnMeasureItem(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnDateBoxNotice(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnList(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnBarSelected(WPARAM wParam, LPARAM lParam, BOOL& handled);

    // The list's rows from the model, then its users from a worker.
    void ReloadList();
    // How wide the timeline scrolls: the window's width in pixels while the list narrows it, else
    // nothing to scroll across.
    int TimelineWidth() const;

    CCommandBarCtrl commandBar_;
    VXScroll timelineView_;
    RunListView runListView_;
    VXTimeInfo detailsPanel_;
    CSplitterWindowT splitter_;
    // The upper pane of splitter_: the timeline, and the list to its right while shown.
    CSplitterWindowT upperSplitter_{SplitterOrientation::Vertical};
    bool listPlaced_ = false;  // the list has been shown once, so its bar has a place
    FindDlg findDialog_;
    DateBoxList dateBoxList_;
    HWND DateBox = nullptr;
};
