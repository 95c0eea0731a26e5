// Owners of the GDI+ objects that draw one bar's marks: a graphics object on a device context and
// a pen, each deleted at scope end. A failed creation leaves its owner empty.
#pragma once

#include <windows.h>

#include <gdiplus.h>

class GdiplusGraphics {
  public:
    explicit GdiplusGraphics(HDC dc) {
        if (Gdiplus::DllExports::GdipCreateFromHDC(dc, &graphics_) != Gdiplus::Ok) {
            graphics_ = nullptr;
        }
    }
    ~GdiplusGraphics() {
        if (graphics_) {
            Gdiplus::DllExports::GdipDeleteGraphics(graphics_);
        }
    }
    GdiplusGraphics(const GdiplusGraphics&) = delete;
    GdiplusGraphics& operator=(const GdiplusGraphics&) = delete;

    Gdiplus::GpGraphics* Get() const { return graphics_; }

  private:
    Gdiplus::GpGraphics* graphics_ = nullptr;
};

// Widths are in world units.
class GdiplusPen {
  public:
    GdiplusPen(Gdiplus::ARGB colour, Gdiplus::REAL width) {
        if (Gdiplus::DllExports::GdipCreatePen1(colour, width, Gdiplus::UnitWorld, &pen_) !=
            Gdiplus::Ok) {
            pen_ = nullptr;
        }
    }
    ~GdiplusPen() {
        if (pen_) {
            Gdiplus::DllExports::GdipDeletePen(pen_);
        }
    }
    GdiplusPen(const GdiplusPen&) = delete;
    GdiplusPen& operator=(const GdiplusPen&) = delete;

    Gdiplus::GpPen* Get() const { return pen_; }

  private:
    Gdiplus::GpPen* pen_ = nullptr;
};
