// The window is loaded and laid out as the viewer's loading worker does it, then painted by the
// viewer's own painter into a bitmap: the picture is the one Vexlog.exe shows for the same
// window, the whole of it, every line and every minute.
#include "RenderCommand.h"

#include "StoreFailure.h"
#include "VXQuery/inspect/ExecutableInspector.h"
#include "VXQuery/report/ExitStatus.h"
#include "VXQuery/report/TerminalText.h"
#include "VXQuery/store/WindowFilter.h"
#include "VXQuery/timeline/TimelineScroll.h"
#include "VXQuery/timeline/WindowLoad.h"
#include "VXQuery/win/paint/TimelineRender.h"
#include "vxshared/SqlErrorCapture.h"

#include <filesystem>
#include <ostream>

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
    ProcessWindow window;
    TimelineLayout layout;
    NoStatusLine status;
    SqlErrorCapture failure;
    window.filter = BuildWindowFilter(store, layout.window, at, line.width);
    if (LoadWindow(store, window) > 0) {
        BuildLayout(store, layout, window, PlatformInspector(), status);
    }
    if (failure.First()) {
        return StoreReadFailed(err, store.path, *failure.First());
    }
    layout.SetReady(true);
    const auto seconds = (layout.window.end - layout.window.start).total_seconds();
    if (!RenderTimelinePng(layout, window, static_cast<int>(seconds),
                           TimelineExtent(window.lineCount), std::filesystem::u8path(line.out))) {
        err << "vxreport: cannot write \"" << TerminalText(line.out) << "\"\n";
        return ExitStoreFailed;
    }
    return ExitDone;
}
