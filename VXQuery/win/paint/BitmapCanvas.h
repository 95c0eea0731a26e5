// A picture drawn in memory and written to a file: a 32-bit bitmap selected into a memory device
// context, which a paint draws into through the GDI canvas exactly as it draws into a window, saved
// as PNG through the Windows Imaging Component.
#pragma once

#include "VXQuery/win/HandleOwners.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>

class BitmapCanvas {
  public:
    // width x height pixels, every one of them background; an empty canvas (no bitmap) when the
    // bitmap cannot be made, which is reported as source.
    BitmapCanvas(int width, int height, COLORREF background, const char* source);

    // The memory context that holds the bitmap; drawing there draws nothing on an empty canvas.
    HDC Dc() const { return dc_.get(); }
    bool IsEmpty() const { return !bitmap_; }

    // Every pixel to colour.
    void Fill(COLORREF colour);
    // The pixel at (x, y), with what GDI has drawn so far; the canvas must not be empty.
    COLORREF Pixel(int x, int y) const;

    // Writes the picture to path (named in full, UTF-16) as a PNG of 24-bit colour, replacing any
    // file there. False when the canvas is empty or the file cannot be written; each failure is
    // reported as source.
    bool SavePng(const std::filesystem::path& path) const;

  private:
    int width_;
    int height_;
    const char* source_;
    std::uint32_t* pixels_ = nullptr;  // the bitmap's bits, set when it is made
    OwnedMemoryDc dc_;
    OwnedBitmap bitmap_;
    ObjectSelection selection_;
};
