// The splitter: a bar across it with one pane above and one below (horizontal, the frame's client
// window), or a bar upright with one pane to its left and one to its right (vertical). The bar is
// dragged with the mouse (live when the system drags full windows, as an outline otherwise), a
// double-click puts it in the middle, and its place is kept as a proportion across resizes. The
// first pane may show alone, the second then hidden. The keyboard focus goes on to the pane the
// mouse last activated; while the splitter keeps it itself, its keys go on to its parent.
#pragma once

#include "MessageMap.h"
#include "VXQuery/geometry/SplitterLayout.h"
#include "WindowImpl.h"

#include <windows.h>

class CSplitterWindowT : public CWindowImplBase {
  public:
    explicit CSplitterWindowT(SplitterOrientation orientation = SplitterOrientation::Horizontal);

    HWND Create(HWND parent, DWORD style);
    // The first pane is the upper or the left one.
    void SetSplitterPanes(HWND first, HWND second);
    // Moves the bar's near edge to position (clamped to the panes' minimum) and lays the panes out
    // at once.
    void SetSplitterPos(int position);
    int GetSplitterPos() const { return position_.Position(); }
    // Shows the first pane alone over the whole splitter, or both panes with the bar where it was.
    void SetFirstPaneAlone(bool alone);
    bool ShowsFirstPaneAlone() const { return firstAlone_; }
    // The splitter's length across the bar: its client height, or width when vertical.
    int Length() const;

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;

  private:
    static const MessageRoute<CSplitterWindowT> Routes[];

    LRESULT OnCreate(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnPaint(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnSetCursor(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnLeftButtonDown(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnLeftButtonUp(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnLeftButtonDoubleClick(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam, BOOL& handled);

    RECT ClientRect() const;
    // The coordinate of a client point across the bar.
    int Across(LPARAM point) const;
    bool OnBar(int across) const;
    RECT BarRect(int position) const;
    void UpdateLayout();
    // Inverts the outline of a bar at position, drawn while dragging without full-window drag.
    void InvertOutline(int position) const;
    void ReadDragSetting();

    SplitterOrientation orientation_;
    SplitterPosition position_;
    bool firstAlone_ = false;
    HWND panes_[2] = {nullptr, nullptr};
    HWND lastActivePane_ = nullptr;  // none before the first click in a pane
    bool fullDrag_ = true;
    bool dragging_ = false;
    int grabOffset_ = 0;  // where on the bar the drag took hold
    int outline_ = -1;    // the outline's position while one is drawn
};
