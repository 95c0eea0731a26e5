// Derives an icon image's fields from its copied bitmap header, with 64-bit arithmetic that
// saturates, so that a hostile header can produce large offsets but never wrapped ones.
#include "IconImage.h"

#include "ByteView.h"

#include <limits>

namespace {

constexpr uint64_t Beyond = std::numeric_limits<uint64_t>::max();

uint64_t SaturatingAdd(uint64_t a, uint64_t b) {
    return a > Beyond - b ? Beyond : a + b;
}

uint64_t SaturatingMultiply(uint64_t a, uint64_t b) {
    return (a != 0 && b > Beyond / a) ? Beyond : a * b;
}

// The fields of a BITMAPINFOHEADER that the rule and the conversion use.
struct BitmapHeader {
    uint32_t size = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
};

constexpr size_t BitmapHeaderLength = 40;

BitmapHeader ReadHeader(const std::vector<unsigned char>& bits) {
    unsigned char padded[BitmapHeaderLength] = {};
    for (size_t i = 0; i < BitmapHeaderLength && i < bits.size(); ++i) {
        padded[i] = bits[i];
    }
    const ByteView view{padded, BitmapHeaderLength};
    BitmapHeader header;
    ReadU32(view, 0, header.size);
    ReadU32(view, 4, header.width);
    ReadU32(view, 8, header.height);
    ReadU16(view, 12, header.planes);
    ReadU16(view, 14, header.bitCount);
    ReadU32(view, 16, header.compression);
    ReadU32(view, 32, header.coloursUsed);
    return header;
}

// biClrUsed entries of four bytes, a count and a product both cut to 16 bits; without a count,
// the full table of the depth.
uint32_t ColourTableLength(const BitmapHeader& header) {
    if (header.coloursUsed != 0) {
        const uint16_t count = static_cast<uint16_t>(header.coloursUsed);
        return static_cast<uint16_t>(count * 4);
    }
    switch (header.bitCount) {
        case 1:
            return 8;
        case 4:
            return 64;
        case 8:
            return 1024;
        default:
            return 0;
    }
}

// Rows are padded to whole 32-bit words.
uint64_t RowLength(uint64_t width, uint64_t bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

}  // namespace

IconImage DescribeIconImage(std::vector<unsigned char> bits) {
    const BitmapHeader header = ReadHeader(bits);
    IconImage image;
    image.width = header.width;
    image.height = static_cast<uint32_t>(static_cast<int32_t>(header.height) / 2);
    image.colours = static_cast<uint32_t>(header.planes) * header.bitCount;
    image.xorOffset = static_cast<uint64_t>(header.size) + ColourTableLength(header);
    image.andOffset = SaturatingAdd(
        image.xorOffset, SaturatingMultiply(RowLength(image.width, image.colours), image.height));
    image.bits = std::move(bits);
    return image;
}

bool QualifiesForIcon(const IconImage& image) {
    return image.height == 32 && image.colours == 32;
}

bool HoldsCompleteBitmap(const IconImage& image) {
    const BitmapHeader header = ReadHeader(image.bits);
    if (image.bits.size() < BitmapHeaderLength || header.size != BitmapHeaderLength ||
        header.compression != 0) {
        return false;
    }
    const uint64_t maskLength = SaturatingMultiply(RowLength(image.width, 1), image.height);
    return SaturatingAdd(image.andOffset, maskLength) <= image.bits.size();
}
