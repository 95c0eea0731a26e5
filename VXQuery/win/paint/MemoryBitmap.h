// A picture drawn in memory and written to a file: a 32-bit bitmap selected into a memory device
// context, which a paint draws into through the GDI canvas exactly as it draws into a window, saved
// as PNG through the Windows Imaging Component.
#pragma once

#include "vxshared/GdiOwners_win.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>

class MemoryBitmap {
  public:
    // width x height pixels, every one of them background; empty when the bitmap cannot be made,
    // which is reported as source.
    MemoryBitmap(int width, int height, COLORREF background, const char* source);

    // The memory context that holds the bitmap; drawing there draws nothing on an empty one.
    HDC Dc() const { return dc_.get(); }
    bool IsEmpty() const { return !bitmap_; }

    // Every pixel to colour.
    void Fill(COLORREF colour);
    // The pixel at (x, y), with what GDI has drawn so far; the bitmap must not be empty.
    COLORREF Pixel(int x, int y) const;

    // Writes the picture to path (named in full, UTF-16) as a PNG of 24-bit colour, replacing any
    // file there. False when the bitmap is empty or the file cannot be written; each failure is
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
