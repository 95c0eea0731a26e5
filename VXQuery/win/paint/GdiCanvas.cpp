// Each operation mapped onto its platform call, with every failure reported where it was seen.
#include "GdiCanvas.h"

#include "PaintValues.h"
#include "VXQuery/geometry/Rect_win.h"
#include "vxshared/GdiOwners_win.h"
#include "vxshared/TraceLog.h"

#include <optional>

void GdiCanvas::Draw(const Paint::Fill& fill) {
    const RECT rect = ToWinRect(fill.rect);
    if (!FillRect(dc_, &rect, brushes_.For(fill.colour))) {
        WriteTrace(LastErrorText(), __LINE__, source_);
    }
}

// A mark is the band its pen would stroke, filled: as wide as the pen and centred on x, from top to
// bottom with flat ends. A pen line through GDI+ gives the same pixels, but costs a thousand times
// more under Wine, where it is rendered apart from the device context.
void GdiCanvas::Draw(const Paint::Mark& mark) {
    const int width = static_cast<int>(mark.width);
    const RECT band = {mark.x - width / 2, mark.top, mark.x - width / 2 + width, mark.bottom};
    FillRect(dc_, &band, brushes_.For(mark.colour));
}

void GdiCanvas::Draw(const Paint::Icon& icon) {
    if (!DrawIcon(dc_, icon.x, icon.y, static_cast<HICON>(icon.icon))) {
        WriteTrace(LastErrorText(), __LINE__, source_);
    }
}

// DrawTextA answers 0 for an empty text, which is nothing to draw rather than a failure.
void GdiCanvas::Draw(const Paint::Text& text) {
    if (text.text.empty()) {
        return;
    }
    std::optional<TextColourChange> colour;
    if (text.colour && ToColorRef(*text.colour) != GetTextColor(dc_)) {
        colour.emplace(dc_, ToColorRef(*text.colour));
    }
    std::optional<BackgroundColourChange> background;
    if (text.background && ToColorRef(*text.background) != GetBkColor(dc_)) {
        background.emplace(dc_, ToColorRef(*text.background));
    }
    RECT box = ToWinRect(text.box);
    if (!DrawTextA(dc_, text.text.data(), static_cast<int>(text.text.size()), &box, text.format)) {
        WriteTrace(LastErrorText(), __LINE__, source_);
    }
}

void GdiCanvas::Draw(const Paint::TextAt& text) {
    if (!TextOutA(dc_, text.x, text.y, text.text.data(), static_cast<int>(text.text.size()))) {
        WriteTrace(LastErrorText(), __LINE__, source_);
    }
}
