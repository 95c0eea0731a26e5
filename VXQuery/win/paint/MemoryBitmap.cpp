// The bitmap is top-down with one 32-bit word a pixel (blue in the low byte, the top byte unused),
// so row y of the picture is row y in memory; the encoder takes 24-bit rows, padded to whole words.
#include "MemoryBitmap.h"

#include "vxshared/HandleOwners_win.h"
#include "vxshared/TraceLog.h"

#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Reports a failed step of the encoding with its result code; true when the step succeeded.
bool Succeeded(HRESULT result, const char* step, int line, const char* source) {
    if (SUCCEEDED(result)) {
        return true;
    }
    char text[96];
    std::snprintf(text, sizeof text, "Saving PNG failed at %s: 0x%08lX", step,
                  static_cast<unsigned long>(result));
    WriteTrace(text, line, source);
    return false;
}

// A bitmap of width x height 32-bit pixels, row 0 at the top, for dc; pixels is where its bits lie.
OwnedBitmap CreateTopDownBitmap(HDC dc, int width, int height, std::uint32_t*& pixels) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    OwnedBitmap bitmap(dc ? CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0)
                          : nullptr);
    pixels = static_cast<std::uint32_t*>(bits);
    return bitmap;
}

std::vector<BYTE> BgrRows(const std::uint32_t* pixels, int width, int height, UINT stride) {
    std::vector<BYTE> rows(static_cast<size_t>(stride) * height);
    for (int y = 0; y < height; ++y) {
        BYTE* row = rows.data() + static_cast<size_t>(stride) * y;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
            row[3 * x] = static_cast<BYTE>(pixel);
            row[3 * x + 1] = static_cast<BYTE>(pixel >> 8);
            row[3 * x + 2] = static_cast<BYTE>(pixel >> 16);
        }
    }
    return rows;
}

// The objects that write one PNG file, released last made first.
struct PngEncoding {
    ComOwner<IWICImagingFactory> factory;
    ComOwner<IWICStream> stream;
    ComOwner<IWICBitmapEncoder> encoder;
    ComOwner<IWICBitmapFrameEncode> frame;
};

// A frame of width x height 24-bit pixels in a new PNG file at path.
bool StartPng(PngEncoding& png, const std::filesystem::path& path, int width, int height,
              const char* source) {
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    const bool started =
        Succeeded(
            CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                             IID_IWICImagingFactory, reinterpret_cast<void**>(png.factory.Out())),
            "the factory", __LINE__, source) &&
        Succeeded(png.factory->CreateStream(png.stream.Out()), "the stream", __LINE__, source) &&
        Succeeded(png.stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE),
                  "opening the file", __LINE__, source) &&
        Succeeded(png.factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, png.encoder.Out()),
                  "the encoder", __LINE__, source) &&
        Succeeded(png.encoder->Initialize(png.stream.Get(), WICBitmapEncoderNoCache),
                  "the encoder's start", __LINE__, source) &&
        Succeeded(png.encoder->CreateNewFrame(png.frame.Out(), nullptr), "the frame", __LINE__,
                  source) &&
        Succeeded(png.frame->Initialize(nullptr), "the frame's start", __LINE__, source) &&
        Succeeded(png.frame->SetSize(width, height), "the size", __LINE__, source) &&
        Succeeded(png.frame->SetPixelFormat(&format), "the pixel format", __LINE__, source);
    // The encoder answers with the format it will write, which must be the one of the rows.
    return started &&
           (format == GUID_WICPixelFormat24bppBGR ||
            Succeeded(WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT, "the pixel format", __LINE__, source));
}

bool FinishPng(PngEncoding& png, std::vector<BYTE> rows, UINT stride, int height,
               const char* source) {
    return Succeeded(
               png.frame->WritePixels(height, stride, static_cast<UINT>(rows.size()), rows.data()),
               "the pixels", __LINE__, source) &&
           Succeeded(png.frame->Commit(), "the frame's end", __LINE__, source) &&
           Succeeded(png.encoder->Commit(), "the file's end", __LINE__, source);
}

}  // namespace

MemoryBitmap::MemoryBitmap(int width, int height, COLORREF background, const char* source)
    : width_(width),
      height_(height),
      source_(source),
      dc_(CreateCompatibleDC(nullptr)),
      bitmap_(CreateTopDownBitmap(dc_.get(), width, height, pixels_)),
      selection_(dc_.get(), bitmap_.get()) {
    if (!bitmap_) {
        WriteTrace(LastErrorText(), __LINE__, source_);
        return;
    }
    Fill(background);
}

void MemoryBitmap::Fill(COLORREF colour) {
    if (!bitmap_) {
        return;
    }
    GdiFlush();
    const std::uint32_t fill =
        (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    std::fill(pixels_, pixels_ + static_cast<size_t>(width_) * height_, fill);
}

COLORREF MemoryBitmap::Pixel(int x, int y) const {
    GdiFlush();
    const std::uint32_t pixel = pixels_[static_cast<size_t>(y) * width_ + x];
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8),
               static_cast<BYTE>(pixel));
}

bool MemoryBitmap::SavePng(const std::filesystem::path& path) const {
    if (!bitmap_) {
        return false;
    }
    GdiFlush();
    const ComScope com(COINIT_APARTMENTTHREADED);
    PngEncoding png;
    const UINT stride = (3 * width_ + 3) & ~3U;
    return StartPng(png, path, width_, height_, source_) &&
           FinishPng(png, BgrRows(pixels_, width_, height_, stride), stride, height_, source_);
}
