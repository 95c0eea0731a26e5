// A plan carried out: each operation handed to the canvas's call for its kind.
#include "Canvas.h"

#include <variant>

namespace Paint {

void PaintOperations(const std::vector<Operation>& plan, Canvas& canvas) {
    for (const Operation& operation : plan) {
        std::visit([&canvas](const auto& drawing) { canvas.Draw(drawing); }, operation);
    }
}

}  // namespace Paint
