// Acting on the selected run's executable through the system shell. The path comes from the
// store, which another program writes, so it reaches the shell only as one quoted argument, and
// only when it names a local or network file; a network file is never touched on the interface
// thread, where a server that does not answer would hold the window for the network's timeout.
#include "ExecutableActions.h"

#include "Background.h"
#include "VXQuery/inspect/PathKind.h"
#include "vxshared/TraceLog.h"

#include <map>
#include <optional>

namespace {

const char Module[] = "Control";

// The selected run's executable as the store names it, while the path map may be read.
std::optional<std::string> SelectedPath(const ViewerState& state) {
    const TimelineSession& timeline = state.timeline;
    if (state.LoadUnderWay() || timeline.selectedProcess == 0) {
        return std::nullopt;
    }
    const std::map<std::int32_t, std::string>& paths = timeline.layout.pathByProcess;
    const auto path = paths.find(timeline.selectedProcess);
    if (path == paths.end()) {
        return std::nullopt;
    }
    return path->second;
}

// A network executable is there unless the load heard from its server that it is not: one that
// did not answer in time is tried all the same, as the user asked.
bool AnsweredMissing(const TimelineLayout& layout, const std::string& path) {
    const auto answer = layout.networkExecutables.find(path);
    return answer != layout.networkExecutables.end() && answer->second && !answer->second->exists;
}

// A double quote cannot be part of a Windows file name; a path holding one would end the quoted
// argument early, so it counts as naming no file at all. Nor does a device or a relative path.
bool NamesExistingFile(const CommandContext& context, const std::string& path) {
    if (path.find('"') != std::string::npos) {
        return false;
    }
    switch (ClassifyPath(path)) {
        case PathKind::Local:
            return context.inspector.Exists(path);
        case PathKind::Network:
            return !AnsweredMissing(context.state.timeline.layout, path);
        default:
            return false;
    }
}

void OpenWithShell(ShellPort& shell, const std::string& file, const std::string& parameters) {
    if (!shell.ShellOpen(file, parameters)) {
        WriteTrace(LastErrorText(), __LINE__, Module);
    }
}

// The shell reads the file it is asked to open, so a network executable is opened on a thread of
// its own, which reports its own failure.
void OpenAwayFromTheInterface(const CommandContext& context, const std::string& file) {
    if (!RunInBackground(context, [file](const WorkerContext& worker) {
            OpenWithShell(worker.shell, file, "");
        })) {
        WriteTrace("Could not start a worker", __LINE__, Module);
    }
}

// The selected executable, when it still exists; otherwise the box says it does not.
std::optional<std::string> ExistingSelectedPath(const CommandContext& context) {
    const std::optional<std::string> path = SelectedPath(context.state);
    if (!path) {
        return std::nullopt;
    }
    if (!NamesExistingFile(context, *path)) {
        context.shell.ShowMessage("The executable no longer exists", "Executable no longer exists");
        return std::nullopt;
    }
    return path;
}

}  // namespace

std::string ExplorerSelectParameters(const std::string& path) {
    return "/select,\"" + path + "\"";
}

void RunSelected(const CommandContext& context) {
    const std::optional<std::string> path = ExistingSelectedPath(context);
    if (!path) {
        return;
    }
    if (ClassifyPath(*path) == PathKind::Network) {
        OpenAwayFromTheInterface(context, *path);
    } else {
        OpenWithShell(context.shell, *path, "");
    }
}

// Explorer is started from the Windows folder, never by a name the search path resolves, which
// could find another program of that name first.
void OpenContainingFolder(const CommandContext& context) {
    const std::optional<std::string> path = ExistingSelectedPath(context);
    if (!path) {
        return;
    }
    const std::string windows = context.shell.WindowsFolder();
    if (windows.empty()) {
        WriteTrace(LastErrorText(), __LINE__, Module);
        return;
    }
    OpenWithShell(context.shell, windows + "\\explorer.exe", ExplorerSelectParameters(*path));
}
