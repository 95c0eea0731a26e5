// The paint font, its values spelled with the platform's names.
#include "PaintFont.h"

OwnedFont CreatePaintFont() {
    return OwnedFont(CreateFontA(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                                 DEFAULT_PITCH | FF_DONTCARE, "Arial"));
}
