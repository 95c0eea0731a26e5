// The sizes of the toolbar's bitmaps and buttons, of the rebar bands that hold the bars, and of
// the combo box that stands in the toolbar in place of a button, computed from font measures and
// button rectangles. The windows only apply what these give.
#pragma once

#include "PixelSize.h"
#include "Rect.h"

#include <vector>

// The size of one toolbar image: the template's image width, and its image height or the height
// of the toolbar's font (logicalFontHeight, of either sign) when that is larger, so a text button
// beside the images is not cut.
PixelSize ToolbarBitmapSize(int imageWidth, int imageHeight, int logicalFontHeight);

// A button leaves room around its image: 7 pixels more each way.
PixelSize ToolbarButtonSize(PixelSize bitmap);

// How wide the button that makes room for a combo box is: the box's width in characters plus 8
// more, in the font's average character width.
int ComboButtonWidth(int widthInCharacters, int averageCharWidth);

// The rectangle a combo box is created with over the button rectangle it replaces: the same
// left, top and right, and the bottom at heightInLines text lines, which sets how far its list
// drops.
Rect ComboCreationRect(const Rect& button, int heightInLines, int lineHeight);

// How far down to move a combo box boxHeight high so it sits in the middle of a toolbar
// toolbarHeight high: half the difference, or nothing when the difference is under 2.
int ComboCentringOffset(int toolbarHeight, int boxHeight);

// The sizes of a rebar band that holds a toolbar, from its buttons' rectangles in order.
struct BandSize {
    int width = 0;      // the band's width and ideal width: the last button's right edge
    int minWidth = 0;   // the first button's right edge
    int minHeight = 0;  // the last button's height

    bool operator==(const BandSize& other) const {
        return width == other.width && minWidth == other.minWidth && minHeight == other.minHeight;
    }
};

// A toolbar without buttons gives a band of no size.
BandSize BandSizeOf(const std::vector<Rect>& buttons);
