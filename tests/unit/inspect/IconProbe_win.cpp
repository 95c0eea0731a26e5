// Reads an HICON back through GDI: the size of its colour bitmap and its centre pixel.
#include "IconProbe.h"

#include <windows.h>

#include <vector>

IconSummary SummaryOfPlatformIcon(IconHandle icon) {
    ICONINFO info{};
    // A null handle, or one GetIconInfo cannot read, gives NoIcon.
    if (!icon || !GetIconInfo(static_cast<HICON>(icon), &info)) {
        return NoIcon;
    }
    BITMAP bitmap{};
    GetObject(info.hbmColor, sizeof bitmap, &bitmap);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    // A negative height asks for top-down rows, so the centre below is row bmHeight / 2 counted
    // from the top.
    format.bmiHeader.biHeight = -bitmap.bmHeight;
    format.bmiHeader.biPlanes = 1;
    // Asking for 32 bits fills one uint32 per pixel, whatever the bitmap's own depth.
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(bitmap.bmWidth) * bitmap.bmHeight);
    HDC context = CreateCompatibleDC(nullptr);
    GetDIBits(context, info.hbmColor, 0, bitmap.bmHeight, pixels.data(), &format, DIB_RGB_COLORS);
    DeleteDC(context);
    // GetIconInfo hands back bitmaps the caller owns, so both are deleted once the pixels are
    // copied.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    const size_t centre =
        static_cast<size_t>(bitmap.bmHeight / 2) * bitmap.bmWidth + bitmap.bmWidth / 2;
    return IconSummary{static_cast<uint32_t>(bitmap.bmWidth),
                       static_cast<uint32_t>(bitmap.bmHeight),
                       pixels.empty() ? 0 : pixels[centre] & 0xFFFFFF};
}
