// The frame's layout: the rebar along the top and the status bar along the bottom place themselves;
// the client window takes what lies between them.
#pragma once

#include "Rect.h"

// The client window's rectangle in a frame client area of frameClient, below a rebar rebarHeight
// high and above a status bar statusHeight high (0 for a bar that is hidden or missing).
Rect ClientBetweenBars(const Rect& frameClient, int rebarHeight, int statusHeight);
