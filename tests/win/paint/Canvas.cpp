/*
 * Backs the painter tests with a memory bitmap that is filled with one background colour and read
 * back pixel by pixel as Paint::Colour. BoxOf scans a region, clipped to the canvas, and grows a
 * bounding box over the pixels that pass a test. InkBox is BoxOf with the test "not the
 * background". The PrintTo overloads let gtest print colours and rectangles in failure messages.
 */
#include "Canvas.h"

#include <algorithm>

namespace Paint {
// int() makes each channel print as a number.
void PrintTo(const Colour& colour, std::ostream* out) {
    *out << "rgb(" << int(colour.red) << "," << int(colour.green) << "," << int(colour.blue) << ")";
}
}  // namespace Paint

void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom
         << ")";
}

namespace {

COLORREF ColourRef(const Paint::Colour& colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

}  // namespace

Canvas::Canvas(int width, int height, const Paint::Colour& background)
    : background(background),
      width_(width),
      height_(height),
      bitmap_(width, height, ColourRef(background), "test") {}

void Canvas::Clear() {
    bitmap_.Fill(ColourRef(background));
}

Paint::Colour Canvas::Pixel(int x, int y) const {
    const COLORREF pixel = bitmap_.Pixel(x, y);
    return Paint::Colour{GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)};
}

std::optional<Rect> Canvas::BoxOf(const Rect& region,
                                  const std::function<bool(const Paint::Colour&)>& test) const {
    std::optional<Rect> box;
    // Bounds clip the region to the canvas, so a region such as {-5, 0, 3, 2} scans only x 0 to 2,
    // and one wholly outside yields nothing.
    for (int y = std::max(region.top, 0); y < std::min(region.bottom, height_); ++y) {
        for (int x = std::max(region.left, 0); x < std::min(region.right, width_); ++x) {
            if (!test(Pixel(x, y))) {
                continue;
            }
            // The first match seeds a 1x1 box and later matches widen it. For example, matches at
            // (3,4) and (7,2) give {3, 2, 8, 5}.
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

// Every channel must be strictly above 200.
bool IsWhitish(const Paint::Colour& colour) {
    return colour.red > 200 && colour.green > 200 && colour.blue > 200;
}
