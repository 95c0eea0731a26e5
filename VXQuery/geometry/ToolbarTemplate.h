// A toolbar resource read into plain values, and the buttons a toolbar built from it gets: which
// command each button sends and which image of the bitmap strip it shows.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

// A toolbar resource: the size of one image of its bitmap strip and its items in order, the
// command ID of a button or 0 for a separator.
struct ToolbarTemplate {
    int version = 0;
    int imageWidth = 0;
    int imageHeight = 0;
    std::vector<int> items;
};

// Reads a toolbar resource: little-endian 16-bit words holding the version, the image width and
// height, the item count and the items. Nothing when the bytes are fewer than the count declares.
std::optional<ToolbarTemplate> ReadToolbarTemplate(const unsigned char* bytes, std::size_t length);

// One button of a toolbar built from a template.
struct ToolbarButtonPlan {
    int id = 0;     // the command it sends; 0 for a separator
    int image = 0;  // the image of the strip it shows; for a separator its width
    bool separator = false;

    bool operator==(const ToolbarButtonPlan& other) const {
        return id == other.id && image == other.image && separator == other.separator;
    }
};

// How wide a separator between buttons is.
inline constexpr int SeparatorWidth = 8;

// The buttons for a template's items, in order and with no leading separator added: a button's
// image counts the buttons before it, so separators use up no image of the strip.
std::vector<ToolbarButtonPlan> PlanToolbarButtons(const std::vector<int>& items);

// How many images of the strip the buttons of items use.
int ImageCount(const std::vector<int>& items);
