// The canvas's bitmap is top-down, so row y of the picture is row y in memory.
#include "Canvas.h"

#include <algorithm>

namespace Paint {
void PrintTo(const Colour& colour, std::ostream* out) {
    *out << "rgb(" << int(colour.red) << "," << int(colour.green) << "," << int(colour.blue) << ")";
}
}  // namespace Paint

void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << ")";
}

Canvas::Canvas(int width, int height, const Paint::Colour& background)
    : background(background), width_(width), height_(height) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels_ = static_cast<std::uint32_t*>(bits);
    previous_ = SelectObject(dc_, bitmap_);
    Clear();
}

Canvas::~Canvas() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
}

void Canvas::Clear() {
    GdiFlush();
    const std::uint32_t fill = (background.red << 16) | (background.green << 8) | background.blue;
    std::fill(pixels_, pixels_ + static_cast<size_t>(width_) * height_, fill);
}

Paint::Colour Canvas::Pixel(int x, int y) const {
    GdiFlush();
    const std::uint32_t pixel = pixels_[static_cast<size_t>(y) * width_ + x];
    return Paint::Colour{static_cast<std::uint8_t>(pixel >> 16),
                         static_cast<std::uint8_t>(pixel >> 8), static_cast<std::uint8_t>(pixel)};
}

std::optional<Rect> Canvas::BoxOf(const Rect& region,
                                  const std::function<bool(const Paint::Colour&)>& test) const {
    std::optional<Rect> box;
    for (int y = std::max(region.top, 0); y < std::min(region.bottom, height_); ++y) {
        for (int x = std::max(region.left, 0); x < std::min(region.right, width_); ++x) {
            if (!test(Pixel(x, y))) {
                continue;
            }
            if (!box) {
                box = Rect{x, y, x + 1, y + 1};
            }
            box->left = std::min(box->left, x);
            box->top = std::min(box->top, y);
            box->right = std::max(box->right, x + 1);
            box->bottom = std::max(box->bottom, y + 1);
        }
    }
    return box;
}

std::optional<Rect> Canvas::InkBox(const Rect& region) const {
    return BoxOf(region, [this](const Paint::Colour& colour) { return !(colour == background); });
}

bool IsWhitish(const Paint::Colour& colour) {
    return colour.red > 200 && colour.green > 200 && colour.blue > 200;
}
