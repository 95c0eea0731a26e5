// The timeline view: the upper pane of the splitter. It paints the model, scrolls over its lines,
// and selects a run with a right click, telling the main frame and opening the timeline's context
// menu, whose commands go to the frame.
#pragma once

#include "VXQuery/timeline/TimelineSession.h"
#include "VXQuery/timeline/TimelineView.h"
#include "kit/MessageMap.h"
#include "kit/ScrollWindowImpl.h"

#include <windows.h>

#include <cstdint>

// Sent to the main frame when a right click has selected a bar or cleared the selection
// (WM_APP + 2).
inline constexpr unsigned BarSelectedMessage = 0x8002;

class VXScroll : public CScrollWindowImpl {
  public:
    // The timeline the view shows and selects in; it must outlive the view.
    explicit VXScroll(TimelineSession& shown);

    HWND Create(HWND parent);

    // Selects the run's bar and scrolls it into view; nothing while the model is not ready or
    // when the run has no bar.
    void SelectRun(std::int32_t runId);

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;

  protected:
    void DoPaint(HDC dc) override;

  private:
    static const MessageRoute<VXScroll> Routes[];

    LRESULT OnRightButtonDown(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam, BOOL& handled);

    void OpenContextMenu(ViewPoint client) const;

    TimelineSession& shown_;
};
