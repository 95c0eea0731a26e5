// The shell port on the main frame's process-wide handles: the status bar's text, message boxes
// owned by the frame, and the completion message. The workers keep it until they end, so it lives
// as long as the process.
#pragma once

#include "VXQuery/app/ShellPort.h"

// The message that tells the frame that a worker posted work for the interface thread.
inline constexpr unsigned WorkPostedMessage = 0x8001;  // WM_APP + 1

// Created on first use and never destroyed: a worker may still call it while the process exits.
ShellPort& TheFrameShell();

// Work a worker posted for the interface thread, and what the frame then shows.
using PostedWork = std::function<FrameUpdate(FramePort&)>;

// The work posted first and not yet taken; an empty function when there is none. Interface thread.
PostedWork TakePostedWork();
