// The shell port on the main frame's process-wide handles: the status bar's text, message boxes
// owned by the frame, and the completion message. The workers keep it until they end, so it lives
// as long as the process.
#pragma once

#include "VXQuery/app/ShellPort.h"

// Created on first use and never destroyed: a worker may still call it while the process exits.
ShellPort& TheFrameShell();
