#include "TerminalText.h"

namespace {

bool IsControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

// A byte following 0xC2 that makes the pair a C1 control in UTF-8, which a UTF-8 terminal obeys
// as it obeys ESC (0xC2 0x9B is the control sequence introducer).
bool IsC1Follower(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F;
}

std::string Escaped(unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    return {'\\', 'x', digits[byte >> 4], digits[byte & 0xF]};
}

// What a terminal is given for the bytes at the start of text, and how many bytes that takes: one,
// or two for a C1 control, which is escaped whole.
struct ShownPiece {
    std::string text;
    std::size_t bytes;
};

ShownPiece ShownAt(std::string_view text) {
    const auto byte = static_cast<unsigned char>(text[0]);
    if (IsControl(byte)) {
        return {Escaped(byte), 1};
    }
    if (byte == 0xC2 && text.size() > 1 && IsC1Follower(static_cast<unsigned char>(text[1]))) {
        return {Escaped(byte) + Escaped(static_cast<unsigned char>(text[1])), 2};
    }
    return {std::string(1, text[0]), 1};
}

}  // namespace

std::string TerminalText(std::string_view text, std::size_t length) {
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const ShownPiece piece = ShownAt(text.substr(at));
        if (shown.size() + piece.text.size() > length) {
            return shown + "...[" + std::to_string(text.size()) + " bytes]";
        }
        shown += piece.text;
        at += piece.bytes;
    }
    return shown;
}
