/*
 * Decodes a toolbar resource's words into a ToolbarTemplate. PlanToolbarButtons and ImageCount
 * then derive from its items the buttons and the number of strip images. Both count images by the
 * non-zero items.
 */
#include "ToolbarTemplate.h"

#include <algorithm>

namespace {

int WordAt(const unsigned char* bytes, std::size_t index) {
    return bytes[2 * index] | (bytes[2 * index + 1] << 8);
}

}  // namespace

std::optional<ToolbarTemplate> ReadToolbarTemplate(const unsigned char* bytes, std::size_t length) {
    const std::size_t headerWords = 4;
    // A null pointer counts as no words, and an odd trailing byte is dropped. Words past the
    // declared count are ignored.
    const std::size_t words = bytes ? length / 2 : 0;
    if (words < headerWords) {
        return std::nullopt;
    }
    const auto count = static_cast<std::size_t>(WordAt(bytes, 3));
    if (words - headerWords < count) {
        return std::nullopt;
    }
    ToolbarTemplate result;
    result.version = WordAt(bytes, 0);
    result.imageWidth = WordAt(bytes, 1);
    result.imageHeight = WordAt(bytes, 2);
    for (std::size_t index = 0; index < count; ++index) {
        result.items.push_back(WordAt(bytes, headerWords + index));
    }
    return result;
}

std::vector<ToolbarButtonPlan> PlanToolbarButtons(const std::vector<int>& items) {
    std::vector<ToolbarButtonPlan> buttons;
    int image = 0;
    for (const int id : items) {
        if (id == 0) {
            buttons.push_back({0, SeparatorWidth, true});
        } else {
            // Items {100, 0, 101} give images 0 and 1 around a separator of width 8.
            buttons.push_back({id, image++, false});
        }
    }
    return buttons;
}

int ImageCount(const std::vector<int>& items) {
    return static_cast<int>(
        std::count_if(items.begin(), items.end(), [](int id) { return id != 0; }));
}
