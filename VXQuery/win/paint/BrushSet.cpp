// Brushes looked up by colour; a paint uses four at most, so a short list is searched.
#include "BrushSet.h"

#include "PaintValues.h"

BrushSet::BrushSet(std::initializer_list<Paint::Colour> colours) {
    for (const Paint::Colour& colour : colours) {
        For(colour);
    }
}

HBRUSH BrushSet::For(const Paint::Colour& colour) {
    for (const auto& [known, brush] : brushes_) {
        if (known == colour) {
            return brush.get();
        }
    }
    brushes_.emplace_back(colour, OwnedBrush(CreateSolidBrush(ToColorRef(colour))));
    return brushes_.back().second.get();
}
