// The window is loaded and laid out by the viewer's own load, then painted by the viewer's own
// painter into a bitmap: the picture is the one Vexlog.exe shows for the same window, the whole of
// it, every line and every minute.
#include "RenderCommand.h"

#include "StoreFailure.h"
#include "VXQuery/inspect/ExecutableInspector.h"
#include "VXQuery/report/ExitStatus.h"
#include "VXQuery/report/TerminalText.h"
#include "VXQuery/store/WindowFilter.h"
#include "VXQuery/timeline/TimeScale.h"
#include "VXQuery/timeline/TimelineScroll.h"
#include "VXQuery/timeline/TimelineSession.h"
#include "VXQuery/timeline/WindowLoad.h"
#include "VXQuery/win/paint/TimelineRender.h"
#include "vxshared/SqlErrorCapture.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <utility>

namespace {

// The layout's status text, "Queried at " and the time, is the window's and not the picture's.
class NoStatusLine : public StatusLine {
  public:
    bool SetStatusText(const std::string&) override { return true; }
};

}  // namespace

int RenderCommand(const Store& store, const CommandLine& line, std::ostream& err) {
    Time at;
    ParseTime(line.at.c_str(), at);
    TimelineSession shown;
    NoStatusLine status;
    SqlErrorCapture failure;
    const WindowBounds filter = BuildWindowFilter(store, shown.window, at, line.width);
    std::optional<TimelineLayout> loaded =
        LoadTimeline(RunSource(store), WindowRequest{shown.window, filter, std::nullopt},
                     shown.caches, PlatformInspector(), status);
    if (failure.First()) {
        return StoreReadFailed(err, store.path, *failure.First());
    }
    if (loaded) {
        shown.layout = std::move(*loaded);
    }
    shown.SetReady(true);
    if (!RenderTimelinePng(shown, PixelOffset(shown.window, shown.window.end),
                           TimelineExtent(shown.layout.processWindow.lineCount),
                           std::filesystem::u8path(line.out))) {
        err << "vxreport: cannot write \"" << TerminalText(line.out) << "\"\n";
        return ExitStoreFailed;
    }
    return ExitDone;
}
