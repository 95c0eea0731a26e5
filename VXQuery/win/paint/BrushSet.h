// The solid brushes of one paint, one per colour: those named at the start are created at once,
// any other on its first use; all are deleted when the set goes.
#pragma once

#include "VXQuery/timeline/PaintOperation.h"
#include "vxshared/GdiOwners_win.h"

#include <initializer_list>
#include <utility>
#include <vector>

class BrushSet {
  public:
    explicit BrushSet(std::initializer_list<Paint::Colour> colours = {});

    // Null when the brush cannot be created.
    HBRUSH For(const Paint::Colour& colour);

  private:
    std::vector<std::pair<Paint::Colour, OwnedBrush>> brushes_;
};
