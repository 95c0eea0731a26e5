/*
 * Computes toolbar, combo box and band sizes from plain numbers and rectangles, keeping no state
 * between calls.
 */
#include "ToolbarLayout.h"

#include <algorithm>
#include <cstdlib>

PixelSize ToolbarBitmapSize(int imageWidth, int imageHeight, int logicalFontHeight) {
    return {imageWidth, std::max(imageHeight, std::abs(logicalFontHeight))};
}

PixelSize ToolbarButtonSize(PixelSize bitmap) {
    return {bitmap.cx + 7, bitmap.cy + 7};
}

int ComboButtonWidth(int widthInCharacters, int averageCharWidth) {
    return (widthInCharacters + 8) * averageCharWidth;
}

Rect ComboCreationRect(const Rect& button, int heightInLines, int lineHeight) {
    Rect rect = button;
    rect.bottom = heightInLines * lineHeight;
    return rect;
}

int ComboCentringOffset(int toolbarHeight, int boxHeight) {
    const int difference = toolbarHeight - boxHeight;
    // A toolbar of 28 and a box of 23 give 2; a toolbar of 24 and a box of 23 give 0.
    return difference >= 2 ? difference / 2 : 0;
}

BandSize BandSizeOf(const std::vector<Rect>& buttons) {
    if (buttons.empty()) {
        return {};
    }
    // Only the first and last rectangles are read, so the vector must be in button order.
    return {buttons.back().right, buttons.front().right, buttons.back().Height()};
}
