/*
 * Toolbar pixel arithmetic: bitmap and button sizes from the image and the font, a combo box's
 * width, creation rectangle and vertical centring, and a band's sizes from its button rectangles.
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

LayoutRect ComboCreationRect(const LayoutRect& button, int heightInLines, int lineHeight) {
    LayoutRect rect = button;
    // Bottom counts from 0, not from the button's top: 10 lines of 16 give 160.
    rect.bottom = heightInLines * lineHeight;
    return rect;
}

int ComboCentringOffset(int toolbarHeight, int boxHeight) {
    const int difference = toolbarHeight - boxHeight;
    // A difference of 1 or less gives no offset.
    return difference >= 2 ? difference / 2 : 0;
}

BandSize BandSizeOf(const std::vector<LayoutRect>& buttons) {
    if (buttons.empty()) {
        return {};
    }
    return {buttons.back().right, buttons.front().right, buttons.back().Height()};
}
