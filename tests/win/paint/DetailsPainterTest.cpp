// The details panel painted into a memory bitmap: the ruler labels, the icon and the details text
// where the plan puts them, in the context's own colours (black on an opaque white box), the
// scroll size that the text asks for, and failures reported as VXTimeInfo.
#include "Canvas.h"
#include "SolidIcon.h"
#include "support/TestEnvironment.h"
#include "unit/store/StoreQueryTesting.h"
#include "VXQuery/win/paint/DetailsPainter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr Paint::Colour Background{192, 192, 192};
constexpr Paint::Colour IconColour{128, 0, 128};
constexpr Paint::Colour White{255, 255, 255};

// Below the ruler's labels and right of the icon.
constexpr Rect DetailsRegion{45, 26, 1000, 300};

// A ready model of the window 10:00:00 to 10:03:30 and a panel just built.
class DetailsPainterTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        shown.window = TimeWindow{At("2013-04-29 10:00:00"), At("2013-04-29 10:03:30")};
        shown.SetReady(true);
        panel.processId = 5;
        panel.icon = Held(icon.Handle());
        panel.detailsText =
            "Start 2013-Apr-29 10:00:07 End 2013-Apr-29 10:02:00\r\nUser: "
            "someone\r\nPath: C:\\Tools\\edit.exe\r\nEditor Edits\r\n64 bit "
            "executable\r\nCRC: 17";
        panel.scrollSizePending = true;
    }
    std::optional<PixelSize> Paint() { return PaintDetails(canvas.Dc(), panel, shown); }

    Canvas canvas{1000, 300, Background};
    SolidIcon icon{IconColour};
    TimelineSession shown;
    DetailsPanel panel;
};

TEST_F(DetailsPainterTest, NothingWhileTheModelIsNotReady) {
    shown.selectedProcess = 5;
    shown.SetReady(false);
    EXPECT_EQ(Paint(), std::nullopt);
    EXPECT_EQ(canvas.InkBox({0, 0, canvas.Width(), canvas.Height()}), std::nullopt);
    EXPECT_TRUE(panel.scrollSizePending);
}

// Each label's opaque box starts exactly at its (x, 10); without a selection nothing else shows.
TEST_F(DetailsPainterTest, RulerLabelsStartAtTheirMinutesPlaces) {
    EXPECT_EQ(Paint(), std::nullopt);
    for (const int x : {45, 105, 165}) {
        const std::optional<Rect> label = canvas.InkBox({x - 20, 0, x + 40, 26});
        ASSERT_TRUE(label) << x;
        EXPECT_EQ(label->left, x);
        EXPECT_EQ(label->top, 10);
        EXPECT_EQ(canvas.Pixel(x, 10), White) << x;
    }
    EXPECT_EQ(canvas.InkBox({225, 0, canvas.Width(), canvas.Height()}), std::nullopt);
    EXPECT_EQ(canvas.InkBox({0, 26, canvas.Width(), canvas.Height()}), std::nullopt);
    EXPECT_TRUE(panel.scrollSizePending);
}

// The first paint after a build asks for a scroll area that holds the text exactly as drawn,
// which shows that it was measured in the font it is drawn in.
TEST_F(DetailsPainterTest, TheSelectedRunsIconAndTextAndTheScrollSizeThatHoldsThem) {
    shown.selectedProcess = 7;
    const std::optional<PixelSize> size = Paint();
    EXPECT_EQ(canvas.InkBox({0, 26, 45, 300}), (Rect{10, 30, 42, 62}));
    EXPECT_EQ(canvas.Pixel(10, 30), IconColour);
    EXPECT_EQ(canvas.Pixel(41, 61), IconColour);
    const std::optional<Rect> text = canvas.InkBox(DetailsRegion);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->left, 50);
    EXPECT_EQ(text->top, 30);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->cx, text->right);
    EXPECT_EQ(size->cy, text->bottom);
    EXPECT_GT(text->bottom - text->top, 6 * 10) << "six lines";
    EXPECT_FALSE(panel.scrollSizePending);

    canvas.Clear();
    EXPECT_EQ(Paint(), std::nullopt);
    EXPECT_EQ(canvas.InkBox(DetailsRegion), text);
    EXPECT_TRUE(TraceRecords().empty());
    EXPECT_EQ(GetCurrentObject(canvas.Dc(), OBJ_FONT), GetStockObject(SYSTEM_FONT))
        << "the paint's font is put back";
}

TEST_F(DetailsPainterTest, AFailedCallIsReportedAsVXTimeInfoAndPaintingGoesOn) {
    shown.selectedProcess = 5;
    panel.icon = Held(BadIcon);
    Paint();
    EXPECT_THAT(TraceRecords(), ElementsAre(HasSubstr(" VXTimeInfo ")));
    EXPECT_TRUE(canvas.InkBox(DetailsRegion)) << "the text after the icon";

    // In a context that is no context three labels, the icon and the text each fail with a record
    // of their own (Wine measures there without failing; the system does not).
    RemoveStoreAndTrace();
    PaintDetails(InvalidDc, panel, shown);
    const std::vector<std::string> records = TraceRecords();
    EXPECT_GE(records.size(), 5U) << testing::PrintToString(records);
    EXPECT_THAT(records, Each(HasSubstr(" VXTimeInfo ")));
}

// Before the first build a selected run has an empty text: nothing to measure or draw, and no
// failure either.
TEST_F(DetailsPainterTest, AnEmptyTextTakesNoRoomAndIsNoFailure) {
    shown.selectedProcess = 5;
    panel.detailsText.clear();
    const std::optional<PixelSize> size = Paint();
    ASSERT_TRUE(size);
    EXPECT_EQ(size->cx, 50);
    EXPECT_EQ(size->cy, 30);
    EXPECT_EQ(canvas.InkBox(DetailsRegion), std::nullopt);
    EXPECT_TRUE(TraceRecords().empty());
}

}  // namespace
