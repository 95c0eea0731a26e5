// How long the painter takes for a window of 2,000 bars under Wine: the whole model painted into
// a memory bitmap as large as the timeline's scroll extent, and into one the size of a frame's
// timeline pane (what a repaint of the view covers), and the whole extent rendered to a PNG file.
// Every bar has an icon or a label and both marks. Prints the median and the longest of the rounds;
// run by scripts/bench wine.
#include "Canvas.h"
#include "SolidIcon.h"
#include "VXQuery/win/paint/TimelinePainter.h"
#include "VXQuery/win/paint/TimelineRender.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Bars = 2000;
constexpr int BarsPerLine = 20;
constexpr int WindowWidth = 1260;  // a 21-minute window

// Bars of 55 units with 8 between them, 20 to a line, every other one with an icon.
void FillModel(TimelineLayout& layout, ProcessWindow& window, IconHandle icon) {
    for (int id = 1; id <= Bars; ++id) {
        const int line = (id - 1) / BarsPerLine + 1;
        const int left = ((id - 1) % BarsPerLine) * 63;
        layout.bars[id] = BarRectFor(Time(), Time(), Time(), line);
        layout.bars[id].left = left;
        layout.bars[id].right = left + 55;
        window.pathKeyMap[id] = id % 50;
        layout.productNameByPath[id % 50] = "Product " + std::to_string(id % 50);
        if (id % 2 == 0) {
            layout.iconsByPath[id % 50] = Held(icon);
        }
    }
    layout.SetReady(true);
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
    TimelineLayout layout;
    ProcessWindow window;
    FillModel(layout, window, icon.Handle());
    const int wholeHeight = Bars / BarsPerLine * LinePitch + 91;
    Canvas whole(WindowWidth, wholeHeight, Paint::Colour{255, 255, 255});
    Measure(
        "2000 bars, whole extent", [&] { whole.Clear(); },
        [&] { PaintTimeline(whole.Dc(), layout, window); });
    Canvas pane(WindowWidth, 600, Paint::Colour{255, 255, 255});
    Measure(
        "2000 bars, 1260x600 pane", [&] { pane.Clear(); },
        [&] { PaintTimeline(pane.Dc(), layout, window); });
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    const std::string path = std::string(folder) + "vexlog-paint-bench.png";
    Measure(
        "2000 bars, whole extent rendered to PNG", [] {},
        [&] { RenderTimelinePng(layout, window, WindowWidth, wholeHeight, path); });
    DeleteFileA(path.c_str());
    return 0;
}
