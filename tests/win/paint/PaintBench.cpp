// How long the painter takes for a window of 2,000 bars under Wine: the whole model painted into
// a memory bitmap as large as the timeline's scroll extent, and into one the size of a frame's
// timeline pane (what a repaint of the view covers), and the whole extent rendered to a PNG file.
// Every bar has an icon or a label and both marks. Then a window of four days at 300 seconds per
// pixel: 10,000 runs, as many as four days of the generated store of five million hold, mostly a
// pixel or two wide, packed onto lines. Prints the median and the longest of the rounds; run by
// scripts/bench wine.
#include "Canvas.h"
#include "SolidIcon.h"
#include "VXQuery/win/paint/TimelinePainter.h"
#include "VXQuery/win/paint/TimelineRender.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Bars = 2000;
constexpr int BarsPerLine = 20;
constexpr int WindowWidth = 1260;  // a 21-minute window

// Bars of 55 units with 8 between them, 20 to a line, every other one with an icon.
void FillModel(TimelineSession& shown, IconHandle icon) {
    TimelineLayout& layout = shown.layout;
    ProcessWindow& window = layout.processWindow;
    for (int id = 1; id <= Bars; ++id) {
        const int line = (id - 1) / BarsPerLine + 1;
        const int left = ((id - 1) % BarsPerLine) * 63;
        layout.bars[id] = BarRectFor(Time(), Time(), TimeWindow{}, line);
        layout.bars[id].left = left;
        layout.bars[id].right = left + 55;
        window.pathKeyMap[id] = id % 50;
        layout.productNameByPath[id % 50] = "Product " + std::to_string(id % 50);
        if (id % 2 == 0) {
            layout.iconsByPath[id % 50] = Held(icon);
        }
    }
    shown.SetReady(true);
}

// 10,000 bars across a 1260-pixel window at 300 s per pixel: runs of seconds to a few hours, so
// most bars are one pixel, placed at random and each put on the first line where it fits.
int FillFourDays(TimelineSession& shown, IconHandle icon) {
    TimelineLayout& layout = shown.layout;
    ProcessWindow& window = layout.processWindow;
    shown.window.secondsPerPixel = 300;
    std::mt19937 random(1);
    std::vector<int> lineEnds;
    for (int id = 1; id <= 10000; ++id) {
        const int left = std::uniform_int_distribution<int>(0, WindowWidth - 1)(random);
        const int seconds = std::uniform_int_distribution<int>(0, 9)(random) == 0
                                ? std::uniform_int_distribution<int>(300, 4 * 3600)(random)
                                : std::uniform_int_distribution<int>(1, 300)(random);
        const int right = std::min(WindowWidth, left + std::max(1, seconds / 300));
        std::size_t line = 0;
        while (line < lineEnds.size() && lineEnds[line] > left) {
            ++line;
        }
        if (line == lineEnds.size()) {
            lineEnds.push_back(0);
        }
        lineEnds[line] = right;
        layout.bars[id] =
            BarRectFor(Time(), Time(), TimeWindow{}, static_cast<std::int32_t>(line + 1));
        layout.bars[id].left = left;
        layout.bars[id].right = right;
        window.pathKeyMap[id] = id % 50;
        layout.productNameByPath[id % 50] = "Product " + std::to_string(id % 50);
        if (id % 2 == 0) {
            layout.iconsByPath[id % 50] = Held(icon);
        }
    }
    shown.SetReady(true);
    return static_cast<int>(lineEnds.size());
}

// Runs prepare and then, timed, work 15 times and prints how long work took.
template <typename Prepare, typename Work>
void Measure(const char* name, Prepare prepare, Work work) {
    std::vector<double> rounds;
    for (int round = 0; round < 15; ++round) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        rounds.push_back(took.count());
    }
    std::sort(rounds.begin(), rounds.end());
    std::printf("%-40s median %7.2f ms  longest %7.2f ms\n", name, rounds[rounds.size() / 2],
                rounds.back());
}

}  // namespace

int main() {
    const SolidIcon icon(Paint::Colour{128, 0, 128});
    TimelineSession shown;
    FillModel(shown, icon.Handle());
    const int wholeHeight = Bars / BarsPerLine * LinePitch + 91;
    Canvas whole(WindowWidth, wholeHeight, Paint::Colour{255, 255, 255});
    Measure(
        "2000 bars, whole extent", [&] { whole.Clear(); },
        [&] { PaintTimeline(whole.Dc(), shown); });
    Canvas pane(WindowWidth, 600, Paint::Colour{255, 255, 255});
    Measure(
        "2000 bars, 1260x600 pane", [&] { pane.Clear(); },
        [&] { PaintTimeline(pane.Dc(), shown); });
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "vexlog-paint-bench.png";
    Measure(
        "2000 bars, whole extent rendered to PNG", [] {},
        [&] { RenderTimelinePng(shown, WindowWidth, wholeHeight, path); });
    DeleteFileA(path.c_str());

    TimelineSession fourDays;
    const int lines = FillFourDays(fourDays, icon.Handle());
    std::printf("four days at 300 s per pixel: 10000 bars on %d lines\n", lines);
    Measure(
        "four days, 1260x600 pane", [&] { pane.Clear(); },
        [&] { PaintTimeline(pane.Dc(), fourDays); });
    Canvas fourDaysWhole(WindowWidth, lines * LinePitch + 91, Paint::Colour{255, 255, 255});
    Measure(
        "four days, whole extent", [&] { fourDaysWhole.Clear(); },
        [&] { PaintTimeline(fourDaysWhole.Dc(), fourDays); });
    return 0;
}
