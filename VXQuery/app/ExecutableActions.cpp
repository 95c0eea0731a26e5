// Acting on the selected run's executable through the system shell. The path comes from the
// store, which another program writes, so it reaches the shell only as one quoted argument.
#include "ExecutableActions.h"

#include "vxshared/TraceLog.h"

#include <optional>

namespace {

const char Module[] = "Control";

// The selected run's executable as the store names it, while the path map may be read.
std::optional<std::string> SelectedPath(const ViewerState& state) {
    if (state.LoadUnderWay() || state.layout.selectedProcess == 0) {
        return std::nullopt;
    }
    const auto path = state.layout.pathByProcess.find(state.layout.selectedProcess);
    if (path == state.layout.pathByProcess.end()) {
        return std::nullopt;
    }
    return path->second;
}

// A double quote cannot be part of a Windows file name; a path holding one would end the quoted
// argument early, so it counts as naming no file at all.
bool NamesExistingFile(ExecutableInspector& inspector, const std::string& path) {
    return path.find('"') == std::string::npos && inspector.Exists(path);
}

void OpenWithShell(const CommandContext& context, const std::string& file,
                   const std::string& parameters) {
    if (!context.frame.ShellOpen(file, parameters)) {
        WriteTrace(LastErrorText(), __LINE__, Module);
    }
}

// The selected executable, when it still exists; otherwise the box says it does not.
std::optional<std::string> ExistingSelectedPath(const CommandContext& context) {
    const std::optional<std::string> path = SelectedPath(context.state);
    if (!path) {
        return std::nullopt;
    }
    if (!NamesExistingFile(context.inspector, *path)) {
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
    if (const std::optional<std::string> path = ExistingSelectedPath(context)) {
        OpenWithShell(context, *path, "");
    }
}

void OpenContainingFolder(const CommandContext& context) {
    if (const std::optional<std::string> path = ExistingSelectedPath(context)) {
        OpenWithShell(context, "Explorer", ExplorerSelectParameters(*path));
    }
}
