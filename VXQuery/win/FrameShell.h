// The shell port on the main frame's process-wide handles: the status bar's text, message boxes
// owned by the frame, and the completion message. The workers keep it until they end, so it lives
// as long as the process.
#pragma once

#include "VXQuery/app/ShellPort.h"

// The message that tells the frame that a worker posted work for the interface thread.
inline constexpr unsigned WorkPostedMessage = 0x8001;  // WM_APP + 1

// Created on first use and never destroyed: a worker may still call it while the process exits.
ShellPort& TheFrameShell();

// Runs, on the interface thread, the work the workers posted so far, in the order they posted it.
void RunPostedWork(FramePort& frame);
