// The drawing operations that the timeline and the details panel are computed into before any
// platform call: plain values that name their colours, widths and text formats, so that a canvas
// only maps each one onto its own call.
#pragma once

#include "VXQuery/geometry/Rect.h"
#include "VXQuery/inspect/ExecutableInspector.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

// Both plans are drawn with one font, created for each paint: Arial, height 12, width 0, normal
// weight (400), character set 0, antialiased quality (4), everything else 0.
namespace Paint {

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Colour& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

inline constexpr Colour BarColour{2, 96, 202};           // a mid blue
inline constexpr Colour SelectedBarColour{2, 96, 96};    // a dark teal
inline constexpr Colour LabelTextColour{255, 255, 255};  // white
inline constexpr Colour StartMarkColour{51, 204, 0};     // opaque green
inline constexpr Colour EndMarkColour{238, 17, 17};      // opaque red

inline constexpr float MarkWidth = 3.0F;

// Text format flags, with the values of the platform's DrawText flags of the same meaning.
inline constexpr std::uint32_t VerticalCentre = 0x4;
inline constexpr std::uint32_t SingleLine = 0x20;

// Fills rect, right and bottom edges excluded.
struct Fill {
    Rect rect;
    Colour colour;
};

// A vertical pen line from (x, top) to (x, bottom), width world units wide, centred on x.
struct Mark {
    std::int32_t x = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    Colour colour;
    float width = MarkWidth;
};

// An icon at the system's standard icon size, its top-left corner at (x, y).
struct Icon {
    std::int32_t x = 0;
    std::int32_t y = 0;
    IconHandle icon = nullptr;
};

// Text laid out in box with format, clipped to it. A colour left empty is the device context's
// own, which the painter then does not change.
struct Text {
    std::string text;
    Rect box;
    std::uint32_t format = 0;
    std::optional<Colour> colour;
    std::optional<Colour> background;
};

// One line of text with its top-left corner at (x, y), in the device context's own colours.
struct TextAt {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string text;
};

using Operation = std::variant<Fill, Mark, Icon, Text, TextAt>;

}  // namespace Paint
