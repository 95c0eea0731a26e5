// How the kit's window and dialog procedures reach the C++ object of a window: the object being
// created on this thread is attached by the window's first message (for a top-level window that
// comes before WM_NCCREATE, and a dialog's initial parameter stays free), kept in a slot of the
// window, and let go at WM_NCDESTROY whatever its handlers answer.
#pragma once

#include "WindowImpl.h"

#include <windows.h>

// Marks object as the one whose window this thread creates next; null when the creation is over.
void AttachNextWindowTo(CWindowImplBase* object);

// Routes one message of window to its object's table (the object kept in the window's slot, such
// as GWLP_USERDATA or DWLP_USER). True when a handler took it, with its answer in result. A handler
// that throws is reported as Control and the message counts as not taken, so it gets its default
// answer.
BOOL RouteToAttachedObject(HWND window, int slot, UINT message, WPARAM wParam, LPARAM lParam,
                           LRESULT& result);
