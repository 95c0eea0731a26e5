// Carries out a paint plan on a device context: each drawing operation becomes its GDI call, and
// nothing else is decided here. A scroll size is not a drawing; the window applies it.
#pragma once

#include "BrushSet.h"
#include "VXQuery/timeline/PaintOperation.h"

#include <windows.h>

#include <vector>

// Draws the operations in order, in the device context's logical units and with the font and
// colours it holds. Fill: FillRect with the brush of its colour. Mark: FillRect of the band a pen
// of its width would stroke from top to bottom, centred on x. Icon: DrawIcon. Text: DrawTextA with
// its format, a colour that differs from the context's set for that text alone; an empty text draws
// nothing. TextAt: TextOutA. A failed FillRect, DrawIcon, DrawTextA or TextOutA is reported with
// the system's error text as source, and painting goes on.
void PaintOperations(HDC dc, const std::vector<Paint::Operation>& plan, BrushSet& brushes,
                     const char* source);
