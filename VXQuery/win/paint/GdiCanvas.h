// The canvas of a device context: each drawing operation becomes its GDI call, and nothing else is
// decided here. The window's paints and the bitmaps rendered to files draw through it alike.
#pragma once

#include "BrushSet.h"
#include "VXQuery/timeline/Canvas.h"

#include <windows.h>

// Draws in the device context's logical units and with the font and colours it holds. Fill:
// FillRect with the brush of its colour. Mark: FillRect of the band a pen of its width would stroke
// from top to bottom, centred on x. Icon: DrawIcon. Text: DrawTextA with its format, a colour that
// differs from the context's set for that text alone; an empty text draws nothing. TextAt:
// TextOutA. A failed FillRect, DrawIcon, DrawTextA or TextOutA is reported with the system's error
// text as source, and drawing goes on.
class GdiCanvas final : public Paint::Canvas {
  public:
    GdiCanvas(HDC dc, BrushSet& brushes, const char* source)
        : dc_(dc), brushes_(brushes), source_(source) {}

    void Draw(const Paint::Fill& fill) override;
    void Draw(const Paint::Mark& mark) override;
    void Draw(const Paint::Icon& icon) override;
    void Draw(const Paint::Text& text) override;
    void Draw(const Paint::TextAt& text) override;

  private:
    HDC dc_;
    BrushSet& brushes_;
    const char* source_;
};
