// The list of the window's runs beside the timeline: a report-style list control in virtual mode
// over a RunList, so that its rows cost nothing until shown. A header click sorts, a selected row
// selects the run's bar, Enter or a double click asks the frame for "View Process...", and Ctrl+C
// copies the selected rows as text.
#pragma once

#include "VXQuery/app/RunList.h"
#include "VXScroll.h"
#include "kit/MessageMap.h"
#include "kit/WindowImpl.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class RunListView : public CWindowImplBase {
  public:
    // The timeline whose model the list shows and the view whose bars it selects; both must
    // outlive it.
    RunListView(const TimelineSession& shown, VXScroll& timeline);

    // Created hidden.
    HWND Create(HWND parent);

    // The rows become the model's runs, in the list's sort (creation order until the user sorts by
    // a column), with the row of the selected run selected; while the model is not ready the rows
    // stay as they are and the answer is false.
    bool Reload();
    const RunList& Rows() const { return rows_; }
    // The users read for the rows of generation.
    void ShowUsers(unsigned generation, std::map<std::int32_t, std::string> users);
    // Selects only the run's row and scrolls it into view, or clears the selection for a run
    // without a row; the timeline is left as it is.
    void ShowSelectedRun(std::int32_t runId);

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;

  private:
    static const MessageRoute<RunListView> Routes[];

    LRESULT OnCreate(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnGetDisplayInfo(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnColumnClick(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnItemChanged(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnActivate(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam, BOOL& handled);

    std::vector<std::size_t> SelectedRows() const;
    // Shows the rows anew with exactly the rows of runs selected, the focus on the first of them.
    void ShowRows(const std::vector<std::int32_t>& runs);
    void ShowSortArrow() const;
    void CopySelection() const;

    const TimelineSession& shown_;
    VXScroll& timeline_;
    RunList rows_;
    HWND list_ = nullptr;
    bool selecting_ = false;  // the list's selection is being set, not chosen by the user
};
