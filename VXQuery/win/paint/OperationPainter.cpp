// Each operation of a plan mapped onto its platform call, with every failure reported where it
// was seen.
#include "OperationPainter.h"

#include "GdiHolders.h"
#include "GdiplusHolders.h"
#include "GdiplusSession.h"
#include "PaintValues.h"
#include "vxshared/TraceLog.h"

#include <optional>
#include <variant>

namespace {

using Operations = std::vector<Paint::Operation>;

// The pen of a bar's marks starts green and 1.0 wide and is then set to the marks' width; its
// colour changes only where a mark has another, so the red end mark comes last on one pen.
void PaintMarks(HDC dc, Operations::const_iterator first, Operations::const_iterator last) {
    if (!GdiplusRunning()) {
        return;
    }
    const GdiplusGraphics graphics(dc);
    const GdiplusPen pen(ToArgb(Paint::StartMarkColour), 1.0F);
    if (!graphics.Get() || !pen.Get()) {
        return;
    }
    Paint::Colour penColour = Paint::StartMarkColour;
    Gdiplus::REAL penWidth = 1.0F;
    for (auto at = first; at != last; ++at) {
        const Paint::Mark& mark = std::get<Paint::Mark>(*at);
        if (mark.width != penWidth) {
            penWidth = mark.width;
            Gdiplus::DllExports::GdipSetPenWidth(pen.Get(), penWidth);
        }
        if (!(mark.colour == penColour)) {
            penColour = mark.colour;
            Gdiplus::DllExports::GdipSetPenColor(pen.Get(), ToArgb(penColour));
        }
        Gdiplus::DllExports::GdipDrawLineI(graphics.Get(), pen.Get(), mark.x, mark.top, mark.x,
                                           mark.bottom);
    }
}

// The drawing operations other than marks, which PaintMarks takes a bar at a time.
class OperationVisitor {
  public:
    OperationVisitor(HDC dc, BrushSet& brushes, const char* source)
        : dc_(dc), brushes_(brushes), source_(source) {}

    void operator()(const Paint::Fill& fill) {
        const RECT rect = ToRect(fill.rect);
        if (!FillRect(dc_, &rect, brushes_.For(fill.colour))) {
            WriteTrace(LastErrorText(), __LINE__, source_);
        }
    }
    void operator()(const Paint::Mark&) {}
    void operator()(const Paint::Icon& icon) {
        if (!DrawIcon(dc_, icon.x, icon.y, static_cast<HICON>(icon.icon))) {
            WriteTrace(LastErrorText(), __LINE__, source_);
        }
    }
    // DrawTextA answers 0 for an empty text, which is nothing to draw rather than a failure.
    void operator()(const Paint::Text& text) {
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
        RECT box = ToRect(text.box);
        if (!DrawTextA(dc_, text.text.data(), static_cast<int>(text.text.size()), &box,
                       text.format)) {
            WriteTrace(LastErrorText(), __LINE__, source_);
        }
    }
    void operator()(const Paint::TextAt& text) {
        if (!TextOutA(dc_, text.x, text.y, text.text.data(), static_cast<int>(text.text.size()))) {
            WriteTrace(LastErrorText(), __LINE__, source_);
        }
    }
    void operator()(const Paint::ScrollSize&) {}

  private:
    HDC dc_;
    BrushSet& brushes_;
    const char* source_;
};

bool IsMark(const Paint::Operation& operation) {
    return std::holds_alternative<Paint::Mark>(operation);
}

}  // namespace

void PaintOperations(HDC dc, const std::vector<Paint::Operation>& plan, BrushSet& brushes,
                     const char* source) {
    OperationVisitor visitor(dc, brushes, source);
    for (auto at = plan.begin(); at != plan.end();) {
        if (IsMark(*at)) {
            auto last = at;
            while (last != plan.end() && IsMark(*last)) {
                ++last;
            }
            PaintMarks(dc, at, last);
            at = last;
        } else {
            std::visit(visitor, *at);
            ++at;
        }
    }
}
