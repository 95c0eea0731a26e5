// What the painter's tests paint into: the painter's own memory bitmap, filled with one background
// colour, whose pixels are read back exactly and searched.
#pragma once

#include "VXQuery/timeline/PaintOperation.h"
#include "VXQuery/win/paint/MemoryBitmap.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>

namespace Paint {
void PrintTo(const Colour& colour, std::ostream* out);
}

class Canvas {
  public:
    Canvas(int width, int height, const Paint::Colour& background);

    HDC Dc() const { return bitmap_.Dc(); }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Every pixel back to the background.
    void Clear();

    // The pixel at device coordinates (x, y).
    Paint::Colour Pixel(int x, int y) const;

    // The smallest box, right and bottom excluded, that holds every pixel of region (device
    // coordinates, clipped to the canvas) for which test holds; nothing when none does.
    std::optional<Rect> BoxOf(const Rect& region,
                              const std::function<bool(const Paint::Colour&)>& test) const;

    // BoxOf the pixels that are not the background.
    std::optional<Rect> InkBox(const Rect& region) const;

    const Paint::Colour background;

  private:
    int width_;
    int height_;
    MemoryBitmap bitmap_;
};

// A value that no device context has.
inline const HDC InvalidDc = reinterpret_cast<HDC>(static_cast<INT_PTR>(0x1234));

// Light enough to be label ink: white text or a blend mostly of white.
bool IsWhitish(const Paint::Colour& colour);

void PrintTo(const Rect& rect, std::ostream* out);
