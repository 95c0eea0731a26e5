// The details panel's text measured as DrawTextA will draw it: DT_CALCRECT in the font selected
// into the device context, which is the paint's own.
#pragma once

#include "VXQuery/timeline/DetailsPaintPlan.h"

#include <windows.h>

class DrawTextMeasurer : public TextMeasurer {
  public:
    explicit DrawTextMeasurer(HDC dc) : dc_(dc) {}

    // A failed measure (0) is reported as VXTimeInfo; bounds come back as the call left them. An
    // empty text measures as an empty box at the top-left of bounds.
    Rect Measure(const std::string& text, const Rect& bounds) override;

  private:
    HDC dc_;
};
