// Shows the README's picture: starts Vexlog.exe beside a store, loads a busy window, right-clicks
// the widest bar that has an icon, chooses View Process..., and saves the frame as the screen
// shows it as a BMP file. Used by scripts/screenshot; not a test.
#include "VexlogSession.h"
#include "VXQuery/res/resource.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const COLORREF BarColour = RGB(2, 96, 202);
// Tall enough that the details panel shows all six lines after the load places the splitter.
const RECT FramePlace = {0, 0, 1140, 900};
const int ViewProcessItem = 3;

struct Bar {
    int left = 0;
    int width = 0;
    int line = 0;
};

int Fail(const char* what) {
    std::fprintf(stderr, "ReadmeTour: %s\n", what);
    return 1;
}

// The label is centred on the bar's height, so rows near the bottom of the icon's square hold
// only the icon, when there is one.
bool HasIcon(HWND timeline, const Bar& bar) {
    const int top = 41 * bar.line - 40;
    const std::vector<COLORREF> rows =
        ScreenPixels(timeline, {bar.left + 6, top + 30, bar.left + 34, top + 35});
    int other = 0;
    for (const COLORREF colour : rows) {
        other += colour != BarColour;
    }
    return other > 20;
}

// The widest bar with an icon among the lines in sight, read from the top row of each line.
Bar WidestBarWithIcon(HWND timeline) {
    RECT client = {};
    GetClientRect(timeline, &client);
    Bar widest;
    for (int line = 1; 41 * line <= client.bottom; ++line) {
        const int top = 41 * line - 40;
        const std::vector<COLORREF> row = ScreenPixels(timeline, {0, top, client.right, top + 1});
        for (int x = 0; x < static_cast<int>(row.size());) {
            int end = x;
            while (end < static_cast<int>(row.size()) && row[end] == BarColour) {
                ++end;
            }
            const Bar bar = {x, end - x, line};
            if (bar.width > widest.width && bar.width >= 60 && HasIcon(timeline, bar)) {
                widest = bar;
            }
            x = end + 1;
        }
    }
    return widest;
}

// The screen under the frame's client area, as a 24-bit BMP file. The caption is left out: Wine
// draws its buttons with a symbol font that a bare prefix lacks.
bool SaveFrame(HWND frame, const std::string& path) {
    RECT place = {};
    GetClientRect(frame, &place);
    MapWindowPoints(frame, nullptr, reinterpret_cast<POINT*>(&place), 2);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    const int rowLength = (width * 3 + 3) / 4 * 4;
    info.bmiHeader.biSizeImage = static_cast<DWORD>(rowLength * height);
    void* bits = nullptr;
    HDC desktop = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(desktop);
    HBITMAP bitmap = CreateDIBSection(desktop, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, desktop, place.left, place.top, SRCCOPY);
    GdiFlush();

    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42;  // "BM"
    header.bfOffBits = sizeof header + sizeof info.bmiHeader;
    header.bfSize = header.bfOffBits + info.bmiHeader.biSizeImage;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    file.write(static_cast<const char*>(bits), info.bmiHeader.biSizeImage);

    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, desktop);
    return static_cast<bool>(file);
}

}  // namespace

// ReadmeTour FOLDER TIME OUTPUT.bmp: FOLDER holds vx.db (Vexlog.exe is copied there); TIME is the
// window's start.
int main(int argc, char** argv) {
    if (argc != 4) {
        return Fail("usage: ReadmeTour FOLDER \"YYYY-MM-DD HH:MM\" OUTPUT.bmp");
    }
    VexlogSession vexlog(std::filesystem::absolute(argv[1]));
    if (!vexlog.Frame() || !vexlog.PlaceFrame(FramePlace)) {
        return Fail("no frame");
    }
    vexlog.TypeIntoDateBox(argv[2]);
    vexlog.PostCommand(ID_QUERY);
    if (!WaitFor([&] { return vexlog.StatusText().rfind("Queried at ", 0) == 0; }, 20000)) {
        return Fail("the window did not load");
    }
    HWND timeline = vexlog.Child(0, "VXScroll");
    Sleep(500);
    const Bar bar = WidestBarWithIcon(timeline);
    if (bar.width == 0) {
        return Fail("no bar with an icon in sight");
    }
    PostRightClick(timeline, {bar.left + bar.width / 2, 41 * bar.line - 20});
    HWND menu = vexlog.WaitForTopLevel("#32768");
    if (!menu) {
        return Fail("no context menu");
    }
    ChooseMenuItem(menu, ViewProcessItem);
    if (!WaitUntilGone(menu)) {
        return Fail("the menu stayed open");
    }
    Sleep(500);
    const bool saved = SaveFrame(vexlog.Frame(), argv[3]);
    vexlog.Post(WM_CLOSE);
    if (vexlog.WaitForExit() != 1u) {
        return Fail("Vexlog did not end with 1");
    }
    return saved ? 0 : Fail("the picture could not be written");
}
