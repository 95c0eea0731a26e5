// What the commands must ask of the main frame, on the interface thread: its width, the date box's
// text, where to save an export, and a worker. What a command has the frame show comes back as
// its value (FrameUpdate); a worker never receives this port. The main frame implements it; tests
// implement it with a recording fake.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Where the user chose to save an export, and the file type chosen with it. The name is the
// dialog's own (UTF-16 on Windows), which the file calls take as it is.
struct ExportChoice {
    std::filesystem::path path;  // with the type's extension when the name had none
    bool json = false;
};

class FramePort {
  public:
    virtual ~FramePort() = default;

    // The main frame's outer width in pixels (its window rectangle, not its client area), which
    // sets the length of the time window.
    virtual int FrameWidth() = 0;

    // The date box's text.
    virtual std::string DateBoxText() = 0;

    // Runs work on a new thread and detaches it; false when no thread could be started, in which
    // case work never runs.
    virtual bool StartWorker(std::function<void()> work) = 0;

    // The standard Save As dialog, caption "Export", offering "CSV (*.csv)" and "JSON (*.json)",
    // with proposedName in its name box; nothing when the user cancelled it.
    virtual std::optional<ExportChoice> AskExportPath(const std::string& proposedName) = 0;
};
