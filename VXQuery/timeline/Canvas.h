// The one seam between a paint plan and what draws it: the window's device context, a bitmap
// saved as a file, or a test's record all take the same operations in the same order.
#pragma once

#include "PaintOperation.h"

#include <vector>

namespace Paint {

// One call per drawing operation, each drawn over what is there already, in logical units.
class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual void Draw(const Fill& fill) = 0;
    virtual void Draw(const Mark& mark) = 0;
    virtual void Draw(const Icon& icon) = 0;
    virtual void Draw(const Text& text) = 0;
    virtual void Draw(const TextAt& text) = 0;
};

// Draws every operation of plan on canvas, in the plan's order.
void PaintOperations(const std::vector<Operation>& plan, Canvas& canvas);

}  // namespace Paint
