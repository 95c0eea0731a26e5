// Carries out a paint plan on a device context: each drawing operation becomes its GDI or GDI+
// call, and nothing else is decided here. A scroll size is not a drawing; the window applies it.
#pragma once

#include "BrushSet.h"
#include "VXQuery/timeline/PaintOperation.h"

#include <windows.h>

#include <vector>

// Draws the operations in order, in the device context's logical units and with the font and
// colours it holds. Fill: FillRect with the brush of its colour. Mark: a GDI+ pen line, the
// consecutive marks of one bar sharing one graphics object and one pen, drawn only while a
// GdiplusSession runs. Icon: DrawIcon. Text: DrawTextA with its format, a colour that differs from
// the context's set for that text alone; an empty text draws nothing. TextAt: TextOutA. A failed
// FillRect, DrawIcon, DrawTextA or TextOutA is reported with the system's error text as source, and
// painting goes on.
void PaintOperations(HDC dc, const std::vector<Paint::Operation>& plan, BrushSet& brushes,
                     const char* source);
