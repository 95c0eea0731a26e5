// A child window that scrolls its picture: it keeps the offset and the scrollable size, moves them
// for the scroll bars and the mouse wheels, scrolls what is already drawn, and paints through the
// derived window's DoPaint in logical units, with the viewport origin moved by the offset.
#pragma once

#include "MessageMap.h"
#include "VXQuery/geometry/ScrollState.h"
#include "WindowImpl.h"

#include <windows.h>

class CScrollWindowImpl : public CWindowImplBase {
  public:
    // The offset goes to (x, y) within the range; the picture follows at once when redraw is set,
    // otherwise it is left as it is (a following redraw shows the new place).
    void SetScrollOffset(int x, int y, bool redraw);
    // The scrollable size becomes (cx, cy), with steps of a hundredth and a tenth of it; the offset
    // goes to the origin (resetOffset) or back inside the range; with redraw the whole window is
    // invalidated and erased.
    void SetScrollSize(int cx, int cy, bool redraw, bool resetOffset);
    // Back to the top with a new size, the whole window redrawn.
    void ResetScroll(int cx, int cy);
    // Scrolls the least that shows the logical rectangle, top and left first.
    void ScrollToShow(const RECT& shown);

    POINT ScrollOffset() const { return POINT{x_.offset, y_.offset}; }
    SIZE ScrollSize() const { return SIZE{x_.total, y_.total}; }
    ScrollSteps LineSteps() const { return y_.steps; }

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override;

  protected:
    // Creates the window as a child of parent, of a class with the system arrow, the window colour
    // as background and these class styles.
    HWND CreateScrollWindow(const char* className, UINT classStyle, HWND parent, DWORD style,
                            DWORD exStyle);

    // Draws the picture in logical units; the viewport origin is already at minus the offset.
    virtual void DoPaint(HDC dc) = 0;
    // Called after each paint has ended, for what must not happen inside it.
    virtual void DidPaint() {}

  private:
    static const MessageRoute<CScrollWindowImpl> Routes[];

    LRESULT OnSize(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnPaint(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnSettingChange(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnVerticalScroll(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnHorizontalScroll(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam, BOOL& handled);
    LRESULT OnMouseHorizontalWheel(WPARAM wParam, LPARAM lParam, BOOL& handled);

    void ScrollTo(int x, int y);
    void ScrollBy(int bar, ScrollAxis& axis, WORD code);
    void UpdateScrollBars();
    void ReadWheelSettings();

    ScrollAxis x_;
    ScrollAxis y_;
    UINT wheelLines_ = 3;
    UINT wheelCharacters_ = 3;
    int carriedDelta_ = 0;
    int carriedHorizontalDelta_ = 0;
};
