// The timeline painted into a memory bitmap: fills, marks, icons and labels where the bars put
// them, in the colours of the model, and the failures of the drawing calls reported as Draw.
#include "Canvas.h"
#include "SolidIcon.h"
#include "support/TestEnvironment.h"
#include "VXQuery/win/paint/TimelinePainter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr Paint::Colour Background{192, 192, 192};
constexpr Paint::Colour IconColour{128, 0, 128};
const char LongLabel[] = "A product name far too long for the bar it is written on";

class TimelinePainterTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        shown.SetReady(true);
    }

    // A run with no Paths.ID: painted without icon or label.
    void AddBar(std::int32_t id, const Rect& bar, bool startedBefore = false,
                bool endsAfter = false) {
        layout.bars[id] = bar;
        if (startedBefore) {
            layout.startedBefore.insert(id);
        }
        if (endsAfter) {
            layout.endsAfter.insert(id);
        }
    }
    // The run's executable gets Paths.ID id, with product name label and, when given, an icon.
    void Decorate(std::int32_t id, const std::string& label, IconHandle icon) {
        window.pathKeyMap[id] = id;
        layout.productNameByPath[id] = label;
        if (icon) {
            layout.iconsByPath[id] = Held(icon);
        }
    }
    void Paint() { PaintTimeline(canvas.Dc(), shown); }

    // The column x of the bar's middle row.
    Paint::Colour MidRow(const Rect& bar, int x) const {
        return canvas.Pixel(x, (bar.top + bar.bottom) / 2);
    }

    Canvas canvas{1400, 200, Background};
    SolidIcon icon{IconColour};
    TimelineSession shown;
    TimelineLayout& layout = shown.layout;
    ProcessWindow& window = shown.layout.processWindow;
};

TEST_F(TimelinePainterTest, NothingWhileTheModelIsNotReady) {
    AddBar(1, {120, 42, 1260, 82});
    Decorate(1, "Editor", icon.Handle());
    shown.SetReady(false);
    Paint();
    EXPECT_EQ(canvas.InkBox({0, 0, canvas.Width(), canvas.Height()}), std::nullopt);
}

TEST_F(TimelinePainterTest, TheContextIsLeftAsItWasFound) {
    AddBar(1, {120, 42, 1260, 82});
    AddBar(2, {120, 83, 1260, 123});
    Decorate(1, "Editor", icon.Handle());
    Decorate(2, "Viewer", nullptr);
    shown.selectedProcess = 2;
    const HDC dc = canvas.Dc();
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
    const COLORREF text = GetTextColor(dc);
    const COLORREF background = GetBkColor(dc);
    Paint();
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetTextColor(dc), text);
    EXPECT_EQ(GetBkColor(dc), background);
}

// Right and bottom edges are exclusive; the selected bar is darker.
TEST_F(TimelinePainterTest, BarsFillTheirRectanglesAndTheSelectedOneIsDarker) {
    const Rect selected{10, 1, 200, 41};
    const Rect other{300, 42, 500, 82};
    AddBar(1, selected, true, true);
    AddBar(2, other, true, true);
    shown.selectedProcess = 1;
    Paint();
    EXPECT_EQ(canvas.InkBox({0, 0, 250, 42}), selected);
    EXPECT_EQ(canvas.InkBox({250, 41, 600, 100}), other);
    EXPECT_EQ(canvas.Pixel(10, 1), Paint::SelectedBarColour);
    EXPECT_EQ(canvas.Pixel(199, 40), Paint::SelectedBarColour);
    EXPECT_EQ(canvas.Pixel(300, 42), Paint::BarColour);
    EXPECT_EQ(canvas.Pixel(499, 81), Paint::BarColour);
}

// Marks are 3 pixels wide, centred on the edge: one column outside the bar, one on the edge and
// one inside on the left; on the right the edge column itself lies outside the fill.
TEST_F(TimelinePainterTest, MarksStandOnTheEdgesThatLieInsideTheWindow) {
    struct Case {
        bool startedBefore;
        bool endsAfter;
        Paint::Colour left[5];   // columns left - 2 to left + 2
        Paint::Colour right[5];  // columns right - 2 to right + 2
    };
    const Paint::Colour B = Background;
    const Paint::Colour F = Paint::BarColour;
    const Paint::Colour G = Paint::StartMarkColour;
    const Paint::Colour R = Paint::EndMarkColour;
    const Case cases[] = {
        {false, false, {B, G, G, G, F}, {F, R, R, R, B}},
        {true, false, {B, B, F, F, F}, {F, R, R, R, B}},
        {false, true, {B, G, G, G, F}, {F, F, B, B, B}},
        {true, true, {B, B, F, F, F}, {F, F, B, B, B}},
    };
    for (const Case& c : cases) {
        const Rect bar{100, 1, 400, 41};
        layout.bars.clear();
        layout.startedBefore.clear();
        layout.endsAfter.clear();
        AddBar(1, bar, c.startedBefore, c.endsAfter);
        Paint();
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message()
                         << "started before " << c.startedBefore << ", ends after " << c.endsAfter
                         << ", offset " << i - 2);
            EXPECT_EQ(MidRow(bar, bar.left - 2 + i), c.left[i]);
            EXPECT_EQ(MidRow(bar, bar.right - 2 + i), c.right[i]);
        }
        canvas.Clear();
    }
}

TEST_F(TimelinePainterTest, WhereBothMarksFallOnOneColumnTheRedOneIsOnTop) {
    const Rect bar{100, 1, 100, 41};
    AddBar(1, bar);
    Paint();
    EXPECT_EQ(canvas.InkBox({0, 0, 300, 100}), (Rect{99, 1, 102, 41}));
    for (int x = 99; x <= 101; ++x) {
        EXPECT_EQ(MidRow(bar, x), Paint::EndMarkColour) << x;
    }
}

// The icon's top-left corner is 4 pixels inside the bar; a bar 32 wide is too narrow for it, one
// 33 wide shows it whole, past its own right edge.
TEST_F(TimelinePainterTest, TheIconSitsInTheBarsCornerWhenTheBarIsWideEnough) {
    struct Case {
        std::int32_t width;
        std::optional<Rect> icon;
    };
    const Case cases[] = {
        {1140, Rect{124, 46, 156, 78}},
        {33, Rect{124, 46, 156, 78}},
        {32, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        layout.bars.clear();
        AddBar(1, {120, 42, 120 + c.width, 82}, true, true);
        Decorate(1, "", icon.Handle());
        Paint();
        EXPECT_EQ(canvas.BoxOf({0, 0, canvas.Width(), canvas.Height()},
                               [](const Paint::Colour& colour) { return colour == IconColour; }),
                  c.icon);
        canvas.Clear();
    }
}

// The label's box starts past the icon's place whenever the executable has an icon; its text is
// white on the bar's own colour, the selected bar's included, and it stops at the bar's right
// edge.
TEST_F(TimelinePainterTest, LabelsAreWhiteOnTheFillAndCutAtTheRightEdge) {
    const Rect selected{100, 1, 300, 41};
    const Rect withIcon{100, 42, 300, 82};
    const Rect withoutIcon{100, 83, 300, 123};
    AddBar(1, selected, true, true);
    AddBar(2, withIcon, true, true);
    AddBar(3, withoutIcon, true, true);
    Decorate(1, LongLabel, nullptr);
    Decorate(2, LongLabel, icon.Handle());
    Decorate(3, LongLabel, nullptr);
    shown.selectedProcess = 1;
    Paint();
    const struct {
        Rect bar;
        std::int32_t textFrom;
        Paint::Colour fill;
        Paint::Colour other;
    } bars[] = {
        {selected, 104, Paint::SelectedBarColour, Paint::BarColour},
        {withIcon, 137, Paint::BarColour, Paint::SelectedBarColour},
        {withoutIcon, 104, Paint::BarColour, Paint::SelectedBarColour},
    };
    for (const auto& b : bars) {
        SCOPED_TRACE(testing::PrintToString(b.bar));
        const std::optional<Rect> text = canvas.BoxOf(b.bar, IsWhitish);
        ASSERT_TRUE(text);
        EXPECT_GE(text->left, b.textFrom);
        EXPECT_LT(text->left, b.textFrom + 4);
        EXPECT_LE(text->right, b.bar.right);
        EXPECT_GT(text->right, b.bar.right - 8) << "the label runs to the edge";
        EXPECT_EQ(canvas.InkBox({b.bar.right, b.bar.top, b.bar.right + 100, b.bar.bottom}),
                  std::nullopt);
        EXPECT_EQ(canvas.BoxOf(b.bar, [&](const Paint::Colour& c) { return c == b.other; }),
                  std::nullopt);
        EXPECT_EQ(canvas.Pixel(b.textFrom - 1, b.bar.top + 2), b.fill);
    }
}

// The scroll kit moves the viewport origin; the picture moves with it.
TEST_F(TimelinePainterTest, AScrolledContextPaintsInLogicalUnits) {
    AddBar(1, {120, 42, 1260, 82}, false, true);
    Decorate(1, "", icon.Handle());
    SetViewportOrgEx(canvas.Dc(), -100, -41, nullptr);
    Paint();
    EXPECT_EQ(canvas.InkBox({0, 0, canvas.Width(), canvas.Height()}), (Rect{19, 1, 1160, 41}));
    EXPECT_EQ(canvas.Pixel(19, 20), Paint::StartMarkColour);
    EXPECT_EQ(canvas.Pixel(24, 5), IconColour);
}

TEST_F(TimelinePainterTest, AFailedCallIsReportedAsDrawAndPaintingGoesOn) {
    const Rect bar{100, 1, 300, 41};
    AddBar(1, bar, true, true);
    Decorate(1, "Editor", BadIcon);
    Paint();
    EXPECT_THAT(TraceRecords(), ElementsAre(HasSubstr(" Draw ")));
    EXPECT_TRUE(canvas.BoxOf(bar, IsWhitish)) << "the label after the icon";

    // In a context that is no context the icon and the label each fail with a record of their
    // own (Wine's FillRect does not fail there; the system's does).
    RemoveStoreAndTrace();
    PaintTimeline(InvalidDc, shown);
    const std::vector<std::string> records = TraceRecords();
    EXPECT_GE(records.size(), 2U) << testing::PrintToString(records);
    EXPECT_THAT(records, Each(HasSubstr(" Draw ")));
}

}  // namespace
