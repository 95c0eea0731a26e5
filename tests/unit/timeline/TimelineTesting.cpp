/*
 * Gives the timeline tests their fakes and a way to read a paint plan as text. Describe runs a
 * plan through PaintOperations onto DescribingCanvas, each of whose Draw overloads appends one
 * line in the format the tests compare against. FakeInspector answers from its files table and
 * counts each question under its lock. FakeIcon supplies the handles that the canvas text names #1
 * to #4.
 */
#include "TimelineTesting.h"

#include <cstdio>

namespace {

std::string ColourText(const Paint::Colour& colour) {
    return "rgb(" + std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue) + ")";
}

std::string ColourText(const std::optional<Paint::Colour>& colour) {
    // An unset colour is left to the device context and prints as "default".
    return colour ? ColourText(*colour) : "default";
}

std::string RectText(const Rect& rect) {
    return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
           std::to_string(rect.right) + " " + std::to_string(rect.bottom);
}

std::string IconText(IconHandle icon) {
    // Only the four fake handles have names; any other handle, null included, prints as "unknown".
    for (int number = 1; number <= 4; ++number) {
        if (icon == FakeIcon(number)) {
            return "#" + std::to_string(number);
        }
    }
    return "unknown";
}

std::string HexText(std::uint32_t value) {
    char text[16];
    // Lower-case hex without padding, so 36 prints as "0x24".
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

// A canvas that writes down each call it is given, so that a plan is read as it is drawn.
class DescribingCanvas : public Paint::Canvas {
  public:
    std::vector<std::string> texts;

    void Draw(const Paint::Fill& fill) override {
        texts.push_back("fill " + RectText(fill.rect) + " " + ColourText(fill.colour));
    }
    void Draw(const Paint::Mark& mark) override {
        texts.push_back("mark " + std::to_string(mark.x) + " " + std::to_string(mark.top) + " " +
                        std::to_string(mark.bottom) + " " + ColourText(mark.colour) + " " +
                        std::to_string(static_cast<int>(mark.width)));
    }
    void Draw(const Paint::Icon& icon) override {
        texts.push_back("icon " + std::to_string(icon.x) + " " + std::to_string(icon.y) + " " +
                        IconText(icon.icon));
    }
    void Draw(const Paint::Text& text) override {
        texts.push_back("text '" + text.text + "' " + RectText(text.box) + " " +
                        HexText(text.format) + " " + ColourText(text.colour) + " on " +
                        ColourText(text.background));
    }
    void Draw(const Paint::TextAt& text) override {
        texts.push_back("text at " + std::to_string(text.x) + " " + std::to_string(text.y) + " '" +
                        text.text + "'");
    }
};

}  // namespace

bool FakeInspector::Exists(const std::string& path) {
    std::lock_guard<std::mutex> guard(lock_);
    // Counted before the look-up, so a path that does not exist is counted too.
    ++existsChecks[path];
    return files.count(path) != 0;
}

IconHandle FakeInspector::IconOf(const std::string& path) {
    std::lock_guard<std::mutex> guard(lock_);
    ++iconReads[path];
    const auto file = files.find(path);
    // A missing file gives no icon, and so does a listed file whose icon is left null.
    return file != files.end() ? file->second.icon : nullptr;
}

void FakeInspector::ReadProductAndDescription(const std::string& path, std::string& product,
                                              std::string& description) {
    std::lock_guard<std::mutex> guard(lock_);
    ++versionReads[path];
    const auto file = files.find(path);
    if (file == files.end()) {
        return;
    }
    // Only non-empty values are written, so for a missing file or an empty field the caller's
    // product or description stays as it was.
    if (!file->second.product.empty()) {
        product = file->second.product;
    }
    if (!file->second.description.empty()) {
        description = file->second.description;
    }
}

std::string FakeInspector::BinaryKindText(const std::string& path) {
    // Reads files only and keeps no count, so it takes no lock; an unknown path gives an empty
    // text.
    const auto file = files.find(path);
    return file != files.end() ? file->second.kind : "";
}

IconHandle FakeIcon(int number) {
    // One static slot per icon gives four distinct handles that stay the same for the whole run;
    // number must be 1 to 4.
    static int icons[4];
    return &icons[number - 1];
}

SharedIcon HeldFakeIcon(int number) {
    // The holder's deleter does nothing, since the handle points into FakeIcon's static slots.
    return SharedIcon(FakeIcon(number), [](IconHandle) {});
}

std::map<std::int32_t, IconHandle> IconsOf(const std::map<std::int32_t, SharedIcon>& held) {
    std::map<std::int32_t, IconHandle> icons;
    for (const auto& [key, icon] : held) {
        icons.emplace(key, icon.get());
    }
    return icons;
}

std::vector<std::string> Describe(const std::vector<Paint::Operation>& plan) {
    DescribingCanvas canvas;
    Paint::PaintOperations(plan, canvas);
    return canvas.texts;
}
