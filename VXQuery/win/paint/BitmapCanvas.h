// A picture drawn in memory and written to a file: a 32-bit bitmap selected into a memory device
// context, which a paint draws into through the GDI canvas exactly as it draws into a window, saved
// as PNG through the Windows Imaging Component.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class BitmapCanvas {
  public:
    // width x height pixels, every one of them background; an empty canvas (no context) when the
    // bitmap cannot be made, which is reported as source.
    BitmapCanvas(int width, int height, COLORREF background, const char* source);
    ~BitmapCanvas();
    BitmapCanvas(const BitmapCanvas&) = delete;
    BitmapCanvas& operator=(const BitmapCanvas&) = delete;

    // The memory context that holds the bitmap; null for an empty canvas.
    HDC Dc() const { return dc_; }

    // Writes the picture to path as a PNG of 24-bit colour, replacing any file there. False when
    // the canvas is empty or the file cannot be written; each failure is reported as source.
    bool SavePng(const std::string& path) const;

  private:
    int width_;
    int height_;
    const char* source_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* pixels_ = nullptr;
};
