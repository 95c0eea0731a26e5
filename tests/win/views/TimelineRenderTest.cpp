// The timeline rendered to a PNG file and read back, against the view's own paint of the same model
// into a memory bitmap: the same pixels, with bars, marks, icons of fixture executables, labels and
// a selected bar.
#include "ViewHarness.h"
#include "VXQuery/store/WindowFilter.h"
#include "VXQuery/timeline/WindowLoad.h"
#include "VXQuery/timeline/TimelineScroll.h"
#include "VXQuery/win/paint/TimelineRender.h"
#include "VXScroll.h"
#include "fixtures/FixtureFiles.h"
#include "support/StoreBuilder.h"
#include "support/TestEnvironment.h"
#include "vxreport/RenderCommand.h"
#include "vxshared/HandleOwners_win.h"
#include "vxshared/Identity.h"
#include "win/paint/Canvas.h"

#include <gtest/gtest.h>
#include <wincodec.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

namespace {

// The picture size for the first render test, and the default size for PaintView.
constexpr int Width = 1000;
constexpr int Height = 160;

// A PNG file's pixels, row by row from the top, as the imaging component decodes them.
struct Picture {
    UINT width = 0;
    UINT height = 0;
    // One colour per pixel, row after row, so the pixel at (x, y) is at index y * width + x.
    std::vector<Paint::Colour> pixels;
};

// The first failing step in the chain stops the rest and gives nullopt. The image is converted to
// 32bppBGR, so each pixel is one 32-bit word, each row is width * 4 bytes and the whole buffer is
// words * 4 bytes. The WIC calls need COM on this thread, which the fixture's com member provides.
std::optional<Picture> ReadPng(const std::filesystem::path& path) {
    ComOwner<IWICImagingFactory> factory;
    ComOwner<IWICBitmapDecoder> decoder;
    ComOwner<IWICBitmapFrameDecode> frame;
    ComOwner<IWICBitmapSource> converted;
    Picture picture;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(factory.Out()))) ||
        FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand, decoder.Out())) ||
        FAILED(decoder->GetFrame(0, frame.Out())) ||
        FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.Get(), converted.Out())) ||
        FAILED(converted->GetSize(&picture.width, &picture.height))) {
        return std::nullopt;
    }
    // The count is multiplied in size_t, not UINT, so width * height is not formed in the narrower
    // type.
    std::vector<std::uint32_t> words(static_cast<size_t>(picture.width) * picture.height);
    if (FAILED(converted->CopyPixels(nullptr, picture.width * 4,
                                     static_cast<UINT>(words.size() * 4),
                                     reinterpret_cast<BYTE*>(words.data())))) {
        return std::nullopt;
    }
    // In 32bppBGR the bytes in memory are blue, green, red and one unused byte. Read as a
    // little-endian word, red sits in bits 16 to 23, so a pure red pixel reads 0x00FF0000 and
    // becomes Colour{255, 0, 0}; the top byte is dropped.
    for (const std::uint32_t word : words) {
        picture.pixels.push_back(Paint::Colour{static_cast<std::uint8_t>(word >> 16),
                                               static_cast<std::uint8_t>(word >> 8),
                                               static_cast<std::uint8_t>(word)});
    }
    return picture;
}

void ExpectSamePixels(const std::optional<Picture>& rendered, Canvas& painted, int width,
                      int height) {
    // In a void helper, a failed ASSERT only leaves the helper, so a size mismatch stops it before
    // any pixel indexing.
    ASSERT_TRUE(rendered);
    ASSERT_EQ(rendered->width, static_cast<UINT>(width));
    ASSERT_EQ(rendered->height, static_cast<UINT>(height));
    int differences = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Paint::Colour& pixel = rendered->pixels[static_cast<size_t>(y) * width + x];
            // Because of the &&, the counter only grows for differing pixels. Only the first five
            // get a message, which keeps the output short, while the final check still reports the
            // total.
            if (!(pixel == painted.Pixel(x, y)) && ++differences <= 5) {
                ADD_FAILURE() << "(" << x << ", " << y << ") rendered "
                              << testing::PrintToString(pixel) << ", painted "
                              << testing::PrintToString(painted.Pixel(x, y));
            }
        }
    }
    EXPECT_EQ(differences, 0);
}

// A status line that drops every text and reports success, for LoadTimeline, which needs one.
class NoStatus : public StatusLine {
  public:
    bool SetStatusText(const std::string&) override { return true; }
};

class TimelineRenderTest : public StoreTest {
  protected:
    void AddBar(std::int32_t id, const Rect& bar, bool startedBefore, bool endsAfter) {
        layout.bars[id] = bar;
        if (startedBefore) {
            layout.startedBefore.insert(id);
        }
        if (endsAfter) {
            layout.endsAfter.insert(id);
        }
        // Each bar gets a path built from its id, so bars 1 and 2 stand for run1.exe and run2.exe.
        layout.pathByProcess[id] = "C:\\Programs\\run" + std::to_string(id) + ".exe";
    }
    // The run's executable gets Paths.ID id, with a product name and the icon of a fixture.
    void Decorate(std::int32_t id, const std::string& product, const std::string& fixture) {
        // The path key is the process id itself, so productNameByPath and iconsByPath can be keyed
        // by the same id. An empty fixture name leaves the bar without an icon.
        window.pathKeyMap[id] = id;
        layout.productNameByPath[id] = product;
        if (!fixture.empty()) {
            ExecutableInspector& inspector = PlatformInspector();
            layout.iconsByPath[id] =
                ShareIcon(inspector.IconOf(FixturePath(fixture)), inspector.IconReleaser());
        }
    }

    // The view sized to the picture paints itself, background first, into a bitmap of a colour the
    // window never shows.
    void PaintView(Canvas& canvas, int width = Width, int height = Height, int lines = 3) {
        ViewHarness harness{width, height};
        VXScroll view{shown};
        view.Create(harness.Frame());
        // After the first resize the client area is smaller by the borders. Resizing to twice the
        // size minus the client size makes the client exactly width x height: for a 1000-wide
        // window with a 980-wide client area, the new width is 1020.
        SetWindowPos(view.m_hWnd, nullptr, 0, 0, width, height, SWP_NOZORDER);
        RECT client;
        GetClientRect(view.m_hWnd, &client);
        SetWindowPos(view.m_hWnd, nullptr, 0, 0, 2 * width - client.right,
                     2 * height - client.bottom, SWP_NOZORDER);
        view.ResetScroll(0, TimelineExtent(lines));
        PumpMessages();
        // WM_PRINT with PRF_ERASEBKGND paints the background first. The canvas's magenta then
        // survives only where the view paints nothing, and any such pixel differs from the file.
        SendMessageA(view.m_hWnd, WM_PRINT, reinterpret_cast<WPARAM>(canvas.Dc()),
                     PRF_CLIENT | PRF_ERASEBKGND);
    }

    // Declared first, so COM for WIC is initialised before the other members and released after
    // them.
    const ComScope com{COINIT_APARTMENTTHREADED};
    TimelineSession shown;
    // These are references into shown, so what AddBar and Decorate write is what the view and the
    // renderer both draw.
    TimelineLayout& layout = shown.layout;
    ProcessWindow& window = shown.layout.processWindow;
};

TEST_F(TimelineRenderTest, TheRenderedFileHoldsTheWindowsOwnPicture) {
    AddBar(1, {0, 1, 210, 41}, true, false);
    AddBar(2, {120, 42, Width, 82}, false, true);
    AddBar(3, {300, 1, 600, 41}, false, false);
    AddBar(4, {650, 1, 683, 41}, false, false);
    // Bar 5 is zero pixels wide.
    AddBar(5, {700, 83, 700, 123}, false, false);
    AddBar(6, {720, 83, 900, 123}, false, false);
    AddBar(7, {930, 83, 990, 123}, false, false);
    Decorate(1, "Complete Fixture", "complete64.exe");
    Decorate(2, "A product name far too long for the bar it is written on, cut at its edge",
             "redicon.exe");
    Decorate(4, "Narrow", "redicon.exe");
    Decorate(6, "", "depths.exe");
    shown.selectedProcess = 2;
    shown.SetReady(true);
    // Checking the icon here makes a missing fixture fail plainly, not as a mass of pixel
    // differences.
    ASSERT_TRUE(layout.iconsByPath[2]);

    Canvas painted{Width, Height, Paint::Colour{255, 0, 255}};
    PaintView(painted);
    const std::string path = ProgramDirectory() + "render.png";
    ASSERT_TRUE(RenderTimelinePng(shown, Width, Height, path));
    const std::optional<Picture> rendered = ReadPng(path);

    ExpectSamePixels(rendered, painted, Width, Height);
    // (125, 47) lies just inside the start of bar 2, where its red fixture icon is drawn.
    EXPECT_EQ(painted.Pixel(125, 47), (Paint::Colour{255, 0, 0})) << "the red fixture's icon";
    EXPECT_EQ(painted.Pixel(500, 43), Paint::SelectedBarColour);
    EXPECT_TRUE(painted.BoxOf({160, 42, Width, 82}, IsWhitish)) << "the selected bar's label";
    const COLORREF background = GetSysColor(COLOR_WINDOW);
    // (5, 150) lies below every bar, whose lowest edge is 123, so it shows the window colour.
    EXPECT_EQ(painted.Pixel(5, 150),
              (Paint::Colour{GetRValue(background), GetGValue(background), GetBValue(background)}));
    // No trace records means drawing reported no failure.
    EXPECT_TRUE(TraceRecords().empty());
}

// The report tool's render of a window of the store, against the view painting the same window
// as the viewer's loading worker loads and lays it out: runs of fixture executables, cut at both
// edges, on several lines.
TEST_F(TimelineRenderTest, TheReportToolDrawsTheWindowTheViewShows) {
    {
        StoreBuilder store(TestStorePath());
        const int complete = store.AddPath(FixturePath("complete64.exe"));
        const int red = store.AddPath(FixturePath("redicon.exe"));
        store.AddRun({1, "2013-04-29 09:50:00", "2013-04-29 10:04:00", complete});
        store.AddRun({2, "2013-04-29 10:02:00", "2013-04-29 10:30:00", red});
        store.AddRun({3, "2013-04-29 10:05:00", "2013-04-29 10:09:30", complete});
        store.AddRun({4, "2013-04-29 10:06:00", "2013-04-29 10:06:01", red});
    }
    const std::string path = ProgramDirectory() + "tool.png";
    const ParsedCommandLine parsed =
        ParseCommandLine({"--store", TestStorePath(), "render", "--at", "2013-04-29 10:00",
                          "--width", "1000", "--out", path});
    std::ostringstream errors;
    // A non-zero result fails the test and shows whatever the command wrote to errors.
    ASSERT_EQ(RenderCommand(Store{TestStorePath(), true}, *parsed.line, errors), 0) << errors.str();

    NoStatus status;
    const WindowBounds filter =
        BuildWindowFilter(TestStore(), shown.window,
                          boost::posix_time::time_from_string("2013-04-29 10:00:00"), 1000);
    std::optional<TimelineLayout> loaded =
        LoadTimeline(RunSource(TestStore()), {shown.window, filter, std::nullopt}, shown.caches,
                     PlatformInspector(), status);
    ASSERT_TRUE(loaded);
    // All four runs fall within the window, including runs 1 and 2, which start before it and end
    // after it.
    ASSERT_EQ(loaded->processWindow.runMap.size(), 4u);
    layout = std::move(*loaded);
    shown.SetReady(true);
    // The test expects the tool's file to be 16 * 60 = 960 pixels wide, not the 1000 passed on its
    // command line. ExpectSamePixels checks that size first.
    const int width = 16 * 60;
    // Because window refers into shown.layout, this reads the line count of the layout just moved
    // in.
    const int height = TimelineExtent(window.lineCount);
    Canvas painted{width, height, Paint::Colour{255, 0, 255}};
    PaintView(painted, width, height, window.lineCount);
    ExpectSamePixels(ReadPng(path), painted, width, height);
    bool redIcon = false;
    for (int y = 0; y < height && !redIcon; ++y) {
        // Columns 120 to 169 on every row are searched for pure red, the colour the first test
        // finds in the red fixture's icon.
        for (int x = 120; x < 170 && !redIcon; ++x) {
            redIcon = painted.Pixel(x, y) == Paint::Colour{255, 0, 0};
        }
    }
    EXPECT_TRUE(redIcon) << "the icon of the run that begins two minutes in";
}

// A name in any language, whatever the ANSI code page holds, is the file's own.
TEST_F(TimelineRenderTest, AFileNamedInAnyLanguageIsWrittenUnderThatName) {
    shown.SetReady(true);
    // Each name holds characters outside ASCII, written as UTF-8 and turned into a path by u8path,
    // so the ANSI code page plays no part in the name.
    const char* const names[] = {u8"O\u2019Brien.png", u8"Preis \u20ac.png",
                                 u8"\u0416\u0443\u0440\u043d\u0430\u043b.png",
                                 u8"\u8a18\u9332.png"};
    for (const char* name : names) {
        const std::filesystem::path path = ProgramDirectoryPath() / std::filesystem::u8path(name);
        ASSERT_TRUE(RenderTimelinePng(shown, 10, 10, path)) << name;
        const std::optional<Picture> rendered = ReadPng(path);
        ASSERT_TRUE(rendered) << name;
        EXPECT_EQ(rendered->width, 10u) << name;
    }
    EXPECT_TRUE(TraceRecords().empty());
}

// A file that cannot be written is a reported failure, not a crash.
TEST_F(TimelineRenderTest, AFileThatCannotBeWrittenIsReportedAsDraw) {
    shown.SetReady(true);
    // The file goes into a subdirectory the test never creates, so the write fails. Exactly one
    // trace record, from the drawing step, is expected.
    EXPECT_FALSE(RenderTimelinePng(shown, 10, 10, ProgramDirectory() + "missing\\render.png"));
    const std::vector<std::string> records = TraceRecords();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_NE(records[0].find(" Draw "), std::string::npos) << records[0];
}

}  // namespace
