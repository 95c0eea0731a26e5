// MakeIcon: an HICON from a copied RT_ICON resource, asked for at the size its own header gives,
// with the system's default conversion as the second try.
#include "Win32Inspector.h"

#include <windows.h>

#include <cstring>

IconHandle MakeIcon(const IconImage* image) {
    // The header is read from the copy below; a copy too short to hold it is no image.
    if (!image || image->bits.size() < sizeof(BITMAPINFOHEADER)) {
        return nullptr;
    }
    BITMAPINFOHEADER header;
    std::memcpy(&header, image->bits.data(), sizeof header);
    PBYTE bits = const_cast<PBYTE>(image->bits.data());
    const DWORD length = static_cast<DWORD>(image->bits.size());
    HICON icon = CreateIconFromResourceEx(bits, length, TRUE, 0x00030000, header.biWidth,
                                          header.biHeight / 2, LR_DEFAULTCOLOR);
    if (!icon && header.biBitCount != 16) {
        icon = CreateIconFromResource(bits, length, TRUE, 0x00030000);
    }
    return icon;
}
