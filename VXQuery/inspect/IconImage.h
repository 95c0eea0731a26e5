// One image of an icon group: a private copy of its RT_ICON resource and the fields that the
// choice of image and the conversion into an icon read from the copy's BITMAPINFOHEADER.
#pragma once

#include <cstdint>
#include <vector>

struct IconImage {
    uint32_t width = 0;    // biWidth
    uint32_t height = 0;   // biHeight / 2 (signed division): the header counts colour and mask rows
    uint32_t colours = 0;  // bits per pixel: biPlanes x biBitCount
    std::vector<unsigned char> bits;  // the whole resource: header, colour table, XOR image, mask
    uint64_t xorOffset = 0;           // where the colour (XOR) image starts in bits
    uint64_t andOffset = 0;           // where the AND mask starts in bits
};

// Images in group-entry order.
using IconGroup = std::vector<IconImage>;

// The record of a copied resource. A copy too short for a BITMAPINFOHEADER is read as if the
// missing header bytes were zero.
IconImage DescribeIconImage(std::vector<unsigned char> bits);

// The selection rule: 32 rows at 32 bits per pixel; the width is not looked at.
bool QualifiesForIcon(const IconImage& image);

// Whether the copy holds what a 32-bit icon is made from: a BITMAPINFOHEADER of 40 bytes for an
// uncompressed image, followed by the whole colour image and the whole mask.
bool HoldsCompleteBitmap(const IconImage& image);
