// The choice of an executable's icon among its group's images, with a conversion the test controls.
#include "VXQuery/inspect/IconChoice.h"

#include "support/TestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Builds a 40-byte bitmap header, least significant byte first: its size 40 at byte 0, the width
// at 4, the height field at 8, one plane at 12 and the bit count at 14. The height field counts
// the colour image and the mask together, so 64 describes 32 rows.
IconImage Image(uint32_t width, int32_t heightField, uint16_t bitCount) {
    std::vector<unsigned char> bits(40, 0);
    bits[0] = 40;
    for (int i = 0; i < 4; ++i) {
        bits[4 + i] = static_cast<unsigned char>(width >> (8 * i));
        bits[8 + i] = static_cast<unsigned char>(static_cast<uint32_t>(heightField) >> (8 * i));
    }
    bits[12] = 1;
    bits[14] = static_cast<unsigned char>(bitCount);
    return DescribeIconImage(bits);
}

// Converts the images it is told to and remembers every image it was offered.
struct FakeConversion {
    // Images that convert; any other image yields a null handle.
    std::vector<const IconImage*> converting;
    // Every image passed to the conversion, in order, so a test can see which images ChooseIcon
    // tried and where it stopped.
    std::vector<const IconImage*> offered;

    MakeIconFunction Function() {
        return [this](const IconImage& image) -> IconHandle {
            offered.push_back(&image);
            for (const IconImage* yes : converting) {
                if (yes == &image) {
                    // The handle is the image's own address, so a returned icon can be compared
                    // with an element of the group.
                    return const_cast<IconImage*>(&image);
                }
            }
            return nullptr;
        };
    }
};

// Only the last three qualify, at 32 rows and 32 bits, and the fourth is 48 wide. The first has 16
// rows and the second 24 bits.
const IconGroup MixedGroup = {Image(16, 32, 32), Image(32, 64, 24), Image(32, 64, 32),
                              Image(48, 64, 32), Image(32, 64, 32)};

class IconChoiceTest : public StoreTest {};

TEST_F(IconChoiceTest, FirstQualifyingImageThatConvertsWins) {
    // All three qualifying images convert, yet only the first is offered: the search stops at the
    // first success and writes no trace.
    FakeConversion conversion{{&MixedGroup[2], &MixedGroup[3], &MixedGroup[4]}, {}};
    EXPECT_EQ(ChooseIcon(MixedGroup, conversion.Function()), &MixedGroup[2]);
    EXPECT_THAT(conversion.offered, ElementsAre(&MixedGroup[2]));
    EXPECT_THAT(TraceFileBytes(), IsEmpty());
}

TEST_F(IconChoiceTest, FailedConversionIsReportedAndTheNextImageTried) {
    // Image 2 fails and leaves one trace record; image 3 converts and ends the search before image
    // 4.
    FakeConversion conversion{{&MixedGroup[3]}, {}};
    EXPECT_EQ(ChooseIcon(MixedGroup, conversion.Function()), &MixedGroup[3]);
    EXPECT_THAT(conversion.offered, ElementsAre(&MixedGroup[2], &MixedGroup[3]));
    EXPECT_THAT(TraceRecords(), ElementsAre(HasSubstr(" Draw Extracting Icon failed ")));
}

TEST_F(IconChoiceTest, EveryQualifyingImageFailingGivesNoIcon) {
    FakeConversion conversion;
    EXPECT_EQ(ChooseIcon(MixedGroup, conversion.Function()), nullptr);
    // Each of the three qualifying images is offered once, and each failure writes its own record.
    EXPECT_EQ(conversion.offered.size(), 3u);
    EXPECT_EQ(TraceRecords().size(), 3u);
}

TEST_F(IconChoiceTest, NoQualifyingImageGivesNoIconAndNoReport) {
    // With 16 rows, 8 bits and 48 rows none qualifies, so nothing is offered, not even from an
    // empty group, and nothing is traced.
    const IconGroup group = {Image(16, 32, 32), Image(32, 64, 8), Image(48, 96, 32)};
    FakeConversion conversion{{&group[0], &group[1], &group[2]}, {}};
    EXPECT_EQ(ChooseIcon(group, conversion.Function()), nullptr);
    EXPECT_EQ(ChooseIcon(IconGroup(), conversion.Function()), nullptr);
    EXPECT_TRUE(conversion.offered.empty());
    EXPECT_THAT(TraceFileBytes(), IsEmpty());
}

}  // namespace
