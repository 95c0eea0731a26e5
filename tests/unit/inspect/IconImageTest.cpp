// The fields an icon image record derives from its bitmap header, the selection rule, and the
// completeness check that stands in for the conversion outside Windows.
#include "VXQuery/inspect/IconImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Bitmap header fields, defaulting to a 32 x 32 image at 32 bits. heightField is doubled to count
// the mask, and size is the header length written at byte 0.
struct Header {
    int32_t width = 32;
    int32_t heightField = 64;
    uint16_t planes = 1;
    uint16_t bitCount = 32;
    uint32_t coloursUsed = 0;
    uint32_t size = 40;
    uint32_t compression = 0;
};

// Writes the low length bytes of value at the given offset, least significant first.
void Put(Bytes& bytes, size_t at, uint64_t value, int length) {
    for (int i = 0; i < length; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

// A copied RT_ICON resource: the header followed by total - 40 bytes of image.
Bytes Resource(const Header& header, size_t total) {
    // At least 40 bytes exist while the header is written, so a total below 40 still takes every
    // field and is then cut short by the resize. Every byte past the header holds 0x80.
    Bytes bytes(total < 40 ? 40 : total, 0x80);
    Put(bytes, 0, header.size, 4);
    Put(bytes, 4, static_cast<uint32_t>(header.width), 4);
    Put(bytes, 8, static_cast<uint32_t>(header.heightField), 4);
    Put(bytes, 12, header.planes, 2);
    Put(bytes, 14, header.bitCount, 2);
    Put(bytes, 16, header.compression, 4);
    Put(bytes, 32, header.coloursUsed, 4);
    bytes.resize(total);
    return bytes;
}

TEST(IconImageTest, FieldsDerivedFromTheHeader) {
    struct Case {
        const char* what;
        Header header;
        uint32_t width, height, colours;
        uint64_t xorOffset, andOffset;
    };
    // The colour image starts after the header and a table of 4 bytes per colour: 8 bits gives 40
    // + 256 * 4 = 1064, and a biClrUsed of 3 gives 40 + 12 = 52. The mask starts one colour image
    // later, with rows padded to 4 bytes, so 17 pixels at 24 bits take 51 bytes, padded to 52.
    // Both cut cases reduce to 16 bits: 0x10003 colours become 3, and 0x4001 * 4 = 0x10004 bytes
    // become 4. A height field of -64 halves to -32, held as 0xFFFFFFE0.
    const Case cases[] = {
        {"32 x 32 at 32 bits", {}, 32, 32, 32, 40, 40 + 128 * 32},
        {"48 wide, 32 high", {48, 64}, 48, 32, 32, 40, 40 + 192 * 32},
        {"1 bit: 2 colours", {32, 64, 1, 1}, 32, 32, 1, 48, 48 + 4 * 32},
        {"4 bits: 16 colours", {32, 64, 1, 4}, 32, 32, 4, 104, 104 + 16 * 32},
        {"8 bits: 256 colours", {32, 64, 1, 8}, 32, 32, 8, 1064, 1064 + 32 * 32},
        {"24 bits: no table", {32, 64, 1, 24}, 32, 32, 24, 40, 40 + 96 * 32},
        {"rows padded to words", {17, 34, 1, 24}, 17, 17, 24, 40, 40 + 52 * 17},
        {"biClrUsed counts", {32, 64, 1, 8, 3}, 32, 32, 8, 52, 52 + 32 * 32},
        {"biClrUsed cut to 16 bits", {32, 64, 1, 8, 0x10003}, 32, 32, 8, 52, 52 + 32 * 32},
        {"table length cut to 16 bits", {32, 64, 1, 8, 0x4001}, 32, 32, 8, 44, 44 + 32 * 32},
        {"planes times bits", {32, 64, 2, 16}, 32, 32, 32, 40, 40 + 128 * 32},
        {"odd height field", {32, 65}, 32, 32, 32, 40, 40 + 128 * 32},
        {"negative height, signed division",
         {32, -64},
         32,
         0xFFFFFFE0u,
         32,
         40,
         40 + 128 * 0xFFFFFFE0ull},
        {"larger header", {32, 64, 1, 32, 0, 108}, 32, 32, 32, 108, 108 + 128 * 32},
    };
    // Each case describes a 200-byte copy, and bits must keep those bytes exactly.
    for (const Case& c : cases) {
        const Bytes bits = Resource(c.header, 200);
        const IconImage image = DescribeIconImage(bits);
        EXPECT_EQ(image.width, c.width) << c.what;
        EXPECT_EQ(image.height, c.height) << c.what;
        EXPECT_EQ(image.colours, c.colours) << c.what;
        EXPECT_EQ(image.xorOffset, c.xorOffset) << c.what;
        EXPECT_EQ(image.andOffset, c.andOffset) << c.what;
        EXPECT_EQ(image.bits, bits) << c.what;
    }
}

// A copy too short for a field reads that field as zero. 16 bytes still hold the width, height
// field, planes and bit count, so the image is 32 x 32 at 32 bits though bits keeps only 16 bytes.
// 10 bytes lose the planes and bit count, giving 0 colours.
TEST(IconImageTest, ShortCopiesReadAsZeroPadded) {
    const Bytes full = Resource({}, 40);
    EXPECT_EQ(DescribeIconImage(Bytes()).height, 0u);
    const IconImage sixteen = DescribeIconImage(Bytes(full.begin(), full.begin() + 16));
    EXPECT_EQ(sixteen.width, 32u);
    EXPECT_EQ(sixteen.height, 32u);
    EXPECT_EQ(sixteen.colours, 32u);
    EXPECT_EQ(sixteen.bits.size(), 16u);
    EXPECT_FALSE(HoldsCompleteBitmap(sixteen));
    EXPECT_EQ(DescribeIconImage(Bytes(full.begin(), full.begin() + 10)).colours, 0u);
}

// The PNG signature and chunk, read through the bitmap header layout, give a height other than 32,
// so such an image is never chosen.
TEST(IconImageTest, PngDataNeverQualifies) {
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0,    0,
                       13,   'I', 'H', 'D', 'R',  0,    0,    1,    0,    0,    0,
                       1,    0,   8,   6,   0,    0,    0,    0x5C, 0x72, 0xA8, 0x66};
    const IconImage image = DescribeIconImage(png);
    EXPECT_NE(image.height, 32u);
    EXPECT_FALSE(QualifiesForIcon(image));
}

// Qualifying needs 32 rows, the height field halved, and 32 colour bits counted as planes times
// bits. So 2 planes of 16 qualify and any width passes, while a negative height field cannot give
// 32 rows.
TEST(IconImageTest, QualifyingIs32RowsAt32BitsWhateverTheWidth) {
    struct Case {
        Header header;
        bool qualifies;
    };
    const Case cases[] = {
        {{32, 64, 1, 32}, true},    {{48, 64, 1, 32}, true},   {{16, 64, 1, 32}, true},
        {{32, 64, 2, 16}, true},    {{32, 64, 1, 24}, false},  {{32, 64, 1, 8}, false},
        {{32, 64, 1, 4}, false},    {{32, 32, 1, 32}, false},  {{48, 96, 1, 32}, false},
        {{256, 512, 1, 32}, false}, {{32, -64, 1, 32}, false},
    };
    for (const Case& c : cases) {
        const IconImage image = DescribeIconImage(Resource(c.header, 40));
        EXPECT_EQ(QualifiesForIcon(image), c.qualifies)
            << c.header.width << "x" << c.header.heightField / 2 << " planes " << c.header.planes
            << " bits " << c.header.bitCount;
    }
}

// A complete 32 x 32 image needs 40 header bytes, 4096 colour bytes and a mask of 32 rows of 4
// bytes, 4264 in all. At 48 wide the mask rows are 6 bytes padded to 8, giving 256. Header sizes
// of 41 and 12, a compression of 3, and a width or row count too large for the bytes are refused
// even when whole bytes are present.
TEST(IconImageTest, CompleteBitmapNeedsTheHeaderTheColourImageAndTheMask) {
    const size_t whole = 40 + 32 * 32 * 4 + 32 * 4;
    struct Case {
        const char* what;
        Header header;
        size_t total;
        bool complete;
    };
    const Case cases[] = {
        {"whole image", {}, whole, true},
        {"room to spare", {}, whole + 100, true},
        {"48 x 32", {48, 64}, 40 + 48 * 32 * 4 + 32 * 8, true},
        {"mask one byte short", {}, whole - 1, false},
        {"no mask", {}, 40 + 32 * 32 * 4, false},
        {"header only", {}, 40, false},
        {"header of 41 bytes", {32, 64, 1, 32, 0, 41}, whole + 1, false},
        {"header of 12 bytes", {32, 64, 1, 32, 0, 12}, whole, false},
        {"compressed", {32, 64, 1, 32, 0, 40, 3}, whole + 12, false},
        {"width beyond any file", {0x7FFFFFFF}, whole, false},
        {"rows beyond any file", {32, 0x7FFFFFFE}, whole, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoldsCompleteBitmap(DescribeIconImage(Resource(c.header, c.total))), c.complete)
            << c.what;
    }
}

}  // namespace
