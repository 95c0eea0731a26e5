/*
 * Checks how a toolbar is read from its template bytes and planned into buttons and images. It
 * then checks the sizing: the bitmap against the font height, the buttons around it, the combo box
 * width, drop height and centring, and the band sizes taken from the button rectangles.
 */
#include "VXQuery/geometry/ToolbarLayout.h"
#include "VXQuery/geometry/ToolbarTemplate.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// The program's own toolbar: version 1, 16 x 15 images, the date box's room, Query, a separator,
// Left and Right.
const Bytes ProgramToolbar = {1,    0,    16,   0, 15, 0,    5,    0,    0x82,
                              0x9C, 0x85, 0x9C, 0, 0,  0x87, 0x9C, 0x86, 0x9C};

// The template is an eight-byte header of four words, the last the item count, then two bytes per
// item, so five items need 18 bytes. Any length below that is refused, while a spare byte beyond
// it is ignored. A null pointer is refused even with a sufficient length.
TEST(ToolbarTemplate, ReadsTheWordsAndRefusesBytesShorterThanTheirCount) {
    const auto program = ReadToolbarTemplate(ProgramToolbar.data(), ProgramToolbar.size());
    ASSERT_TRUE(program);
    EXPECT_EQ(program->version, 1);
    EXPECT_EQ(program->imageWidth, 16);
    EXPECT_EQ(program->imageHeight, 15);
    EXPECT_EQ(program->items, (std::vector<int>{40066, 40069, 0, 40071, 40070}));

    const Bytes noItems = {1, 0, 16, 0, 15, 0, 0, 0};
    ASSERT_TRUE(ReadToolbarTemplate(noItems.data(), noItems.size()));
    EXPECT_TRUE(ReadToolbarTemplate(noItems.data(), noItems.size())->items.empty());

    const Bytes trailingOddByte = {1, 0, 16, 0, 15, 0, 1, 0, 0x85, 0x9C, 7};
    ASSERT_TRUE(ReadToolbarTemplate(trailingOddByte.data(), trailingOddByte.size()));

    const struct {
        const char* what;
        std::size_t length;
    } shortCases[] = {
        {"no bytes", 0},        {"half a header", 4},          {"a header without its items", 8},
        {"one item short", 16}, {"half of the last item", 17},
    };
    for (const auto& c : shortCases) {
        EXPECT_FALSE(ReadToolbarTemplate(ProgramToolbar.data(), c.length)) << c.what;
    }
    EXPECT_FALSE(ReadToolbarTemplate(nullptr, 18));
}

// A zero item is a separator: it takes image 8 and the true flag, and it does not advance the
// image counter. So the item after the separator in the program's toolbar still gets image 2.
// ImageCount counts only the non-zero items.
TEST(ToolbarTemplate, ButtonImagesCountOnlyTheButtonsBeforeThem) {
    EXPECT_EQ(PlanToolbarButtons({40066, 40069, 0, 40071, 40070}),
              (std::vector<ToolbarButtonPlan>{{40066, 0, false},
                                              {40069, 1, false},
                                              {0, 8, true},
                                              {40071, 2, false},
                                              {40070, 3, false}}));
    EXPECT_EQ(PlanToolbarButtons({0, 7, 0, 0, 9}),
              (std::vector<ToolbarButtonPlan>{
                  {0, 8, true}, {7, 0, false}, {0, 8, true}, {0, 8, true}, {9, 1, false}}));
    EXPECT_TRUE(PlanToolbarButtons({}).empty());
    EXPECT_EQ(ImageCount({40066, 40069, 0, 40071, 40070}), 4);
    EXPECT_EQ(ImageCount({0, 0}), 0);
}

// The bitmap height is the larger of 15 and the font height's magnitude, so -16 gives 16 and 20
// gives 20. The width stays 16, and each button is the bitmap plus 7 in both directions.
TEST(ToolbarLayout, BitmapGrowsToTheFontAndButtonsAddSevenEachWay) {
    const struct {
        int fontHeight;
        PixelSize bitmap;
        PixelSize button;
    } cases[] = {
        {-11, {16, 15}, {23, 22}}, {-15, {16, 15}, {23, 22}}, {-16, {16, 16}, {23, 23}},
        {20, {16, 20}, {23, 27}},  {0, {16, 15}, {23, 22}},
    };
    for (const auto& c : cases) {
        const PixelSize bitmap = ToolbarBitmapSize(16, 15, c.fontHeight);
        EXPECT_EQ(bitmap, c.bitmap) << c.fontHeight;
        EXPECT_EQ(ToolbarButtonSize(bitmap), c.button) << c.fontHeight;
    }
}

// The width is the first argument plus eight, times the second: (16 + 8) * 5 = 120 and (0 + 8) * 6
// = 48.
TEST(ToolbarLayout, ComboBoxTakesItsCharactersPlusEightAndDropsToItsLines) {
    EXPECT_EQ(ComboButtonWidth(16, 5), 120);
    EXPECT_EQ(ComboButtonWidth(16, 7), 168);
    EXPECT_EQ(ComboButtonWidth(0, 6), 48);

    // The bottom is set, not moved: a button lower in the toolbar gives a shorter list.
    EXPECT_EQ(ComboCreationRect({0, 0, 120, 22}, 16, 13), (Rect{0, 0, 120, 208}));
    // With a top of 2 the bottom is still 16 * 16 = 256, not 258.
    EXPECT_EQ(ComboCreationRect({8, 2, 176, 24}, 16, 16), (Rect{8, 2, 176, 256}));
}

// The offset is half the spare height, truncated, when at least 2 pixels are spare: 22 - 19 leaves
// 3 and gives 1, and 26 - 21 leaves 5 and gives 2. A spare of 1, of 0, or a negative spare gives
// 0.
TEST(ToolbarLayout, ComboBoxIsCentredOnlyWhenTwoOrMorePixelsAreLeft) {
    const struct {
        int toolbarHeight;
        int boxHeight;
        int offset;
    } cases[] = {
        {22, 21, 0}, {22, 20, 1}, {22, 19, 1}, {26, 21, 2}, {22, 22, 0}, {20, 23, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComboCentringOffset(c.toolbarHeight, c.boxHeight), c.offset)
            << c.toolbarHeight << " " << c.boxHeight;
    }
}

// The band's width is the last button's right edge and its minimum width is the first button's
// width, 245 and 168 here. Its height follows the last button's bottom, 24 in the first case, and
// with no buttons all three are zero.
TEST(ToolbarLayout, BandTakesItsSizesFromTheFirstAndLastButtons) {
    const struct {
        const char* what;
        std::vector<Rect> buttons;
        BandSize band;
    } cases[] = {
        {"the program's toolbar",
         {{0, 0, 168, 22},
          {168, 0, 191, 22},
          {191, 0, 199, 22},
          {199, 0, 222, 22},
          {222, 0, 245, 24}},
         {245, 168, 24}},
        {"the command bar", {{0, 0, 27, 21}}, {27, 27, 21}},
        {"no buttons", {}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BandSizeOf(c.buttons), c.band) << c.what;
    }
}

}  // namespace
