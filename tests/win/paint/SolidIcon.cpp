// The colour image is 32 bits per pixel with every pixel opaque, and the mask is empty, so the
// icon covers its whole square.
#include "SolidIcon.h"

#include <algorithm>
#include <cstdint>
#include <vector>

SolidIcon::SolidIcon(const Paint::Colour& colour) {
    const int size = GetSystemMetrics(SM_CXICON);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size;
    format.bmiHeader.biHeight = -size;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP image = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    const std::uint32_t pixel =
        0xFF000000U | (colour.red << 16) | (colour.green << 8) | colour.blue;
    std::fill(static_cast<std::uint32_t*>(bits),
              static_cast<std::uint32_t*>(bits) + static_cast<size_t>(size) * size, pixel);
    const std::vector<unsigned char> clear(static_cast<size_t>((size + 15) / 16 * 2) * size, 0);
    HBITMAP mask = CreateBitmap(size, size, 1, 1, clear.data());
    ICONINFO info{TRUE, 0, 0, mask, image};
    icon_ = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(image);
}

SolidIcon::~SolidIcon() {
    DestroyIcon(icon_);
}
