// Reads the centre pixel of a kept image record: 32-bit pixels, rows stored bottom-up.
#include "IconProbe.h"

#include "VXQuery/inspect/IconImage.h"

#include <iomanip>

void PrintTo(const IconSummary& summary, std::ostream* out) {
    *out << summary.width << "x" << summary.height << " #" << std::hex << std::setw(6)
         << std::setfill('0') << summary.rgb << std::dec;
}

// A null handle shows NoIcon; any other handle is read as the IconImage record it points to.
IconSummary SummaryOfRecord(IconHandle icon) {
    if (!icon) {
        return NoIcon;
    }
    const IconImage& image = *static_cast<const IconImage*>(icon);
    // Rows are stored bottom-up, so the stored row height - 1 - height / 2 is the top-down row
    // height / 2, the same centre the GDI probe reads. For 32 rows that is stored row 15.
    const uint64_t row = image.height - 1 - image.height / 2;
    const uint64_t pixel = image.xorOffset + row * image.width * 4 + image.width / 2 * 4;
    // Three bytes are read; a copy too short for them gives rgb 0xFFFFFFFF, which no 24-bit colour
    // equals.
    if (pixel + 3 > image.bits.size()) {
        return IconSummary{image.width, image.height, 0xFFFFFFFF};
    }
    // The stored order is blue, green, red, rebuilt here as 0xRRGGBB.
    const unsigned char* bgr = image.bits.data() + pixel;
    return IconSummary{image.width, image.height,
                       static_cast<uint32_t>(bgr[2] << 16 | bgr[1] << 8 | bgr[0])};
}
