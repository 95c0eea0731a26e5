// The tests' JSON reader: the text is first decoded from UTF-8 into code points, then parsed by
// recursive descent.
#include "JsonReader.h"

#include <limits>

namespace {

// The code points of text, or nothing when it is not valid UTF-8 (overlong forms, surrogates and
// values past U+10FFFF included).
std::optional<std::u32string> DecodeUtf8(const std::string& text) {
    std::u32string result;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The lead byte fixes the length: below 0x80 one byte, 0xC2 to 0xDF two, 0xE0 to 0xEF
        // three, 0xF0 to 0xF4 four; the other leads are refused just below.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // Leads 0x80 to 0xC1 are continuation bytes or could only start overlong two-byte forms,
        // leads past 0xF4 would go beyond U+10FFFF, and a sequence cut short by the end of the
        // text is refused too.
        if ((lead >= 0x80 && lead < 0xC2) || lead > 0xF4 || at + length > text.size()) {
            return std::nullopt;
        }
        // 0x7F >> length keeps the payload bits of the lead, 5, 4 or 3 of them; e.g. C3 A9 gives
        // 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t value = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            value = (value << 6) | (next & 0x3F);
        }
        // The smallest value each length may carry, indexed by length; a smaller one is overlong,
        // e.g. E0 80 80 decodes to 0, below 0x800.
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) {
            return std::nullopt;
        }
        result += value;
        at += length;
    }
    return result;
}

class JsonParser {
  public:
    explicit JsonParser(std::u32string text) : text_(std::move(text)) {}

    // One value with white space allowed around it; anything else left after the value makes the
    // whole document fail.
    std::optional<JsonValue> Document() {
        auto value = Value();
        SkipSpace();
        if (!value || at_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

  private:
    void SkipSpace() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    // Skips white space before comparing, so callers never skip space themselves before
    // punctuation.
    bool Take(char32_t c) {
        SkipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    // Compares at at_ without skipping space; when at_ equals the size the compare sees an empty
    // tail and fails for any non-empty word.
    bool TakeWord(const std::u32string& word) {
        if (text_.compare(at_, word.size(), word) != 0) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    // Anything not null, an array, an object or a string is read as a number, so true, false and
    // stray characters fail there.
    std::optional<JsonValue> Value() {
        SkipSpace();
        JsonValue value;
        if (TakeWord(U"null")) {
            return value;
        }
        if (Take('[')) {
            return Array();
        }
        if (Take('{')) {
            return Object();
        }
        if (Take('"')) {
            auto string = StringRest();
            if (!string) {
                return std::nullopt;
            }
            value.kind = JsonValue::Kind::String;
            value.string = *string;
            return value;
        }
        return Number();
    }

    std::optional<JsonValue> Array() {
        JsonValue array;
        array.kind = JsonValue::Kind::Array;
        if (Take(']')) {
            return array;
        }
        do {
            auto item = Value();
            if (!item) {
                return std::nullopt;
            }
            array.items.push_back(*item);
        } while (Take(','));
        // A trailing comma fails because the next Value meets ] and finds no digits.
        return Take(']') ? std::optional<JsonValue>(array) : std::nullopt;
    }

    // Members are appended in reading order and a repeated key is kept twice.
    std::optional<JsonValue> Object() {
        JsonValue object;
        object.kind = JsonValue::Kind::Object;
        if (Take('}')) {
            return object;
        }
        do {
            if (!Take('"')) {
                return std::nullopt;
            }
            auto key = StringRest();
            if (!key || !Take(':')) {
                return std::nullopt;
            }
            auto member = Value();
            if (!member) {
                return std::nullopt;
            }
            object.members.emplace_back(*key, *member);
        } while (Take(','));
        return Take('}') ? std::optional<JsonValue>(object) : std::nullopt;
    }

    // A whole number: an optional minus, then 0 or digits without a leading zero.
    std::optional<JsonValue> Number() {
        // The minus must touch the first digit, since Value skipped space only before it; "- 1"
        // has no digits and fails.
        const bool negative = at_ < text_.size() && text_[at_] == '-';
        at_ += negative ? 1 : 0;
        const std::size_t first = at_;
        std::uint64_t magnitude = 0;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
            const std::uint64_t digit = text_[at_++] - '0';
            // Checks before multiplying: magnitude * 10 + digit fits exactly when magnitude <=
            // (max - digit) / 10, so nothing wraps.
            if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
                return std::nullopt;
            }
            magnitude = magnitude * 10 + digit;
        }
        const std::size_t count = at_ - first;
        // 2^63 - 1 for a positive number and 2^63 for a negative one, so -9223372036854775808
        // reads but its positive twin does not.
        const std::uint64_t limit =
            std::uint64_t{std::numeric_limits<std::int64_t>::max()} + (negative ? 1 : 0);
        // Refuses no digits and a leading zero such as 01; a fraction or exponent stops the digits
        // and then fails in the caller on the leftover dot or e.
        if (count == 0 || (count > 1 && text_[first] == '0') || magnitude > limit) {
            return std::nullopt;
        }
        JsonValue value;
        value.kind = JsonValue::Kind::Number;
        // The negation is done in unsigned arithmetic, where 0 - 1 wraps to 2^64 - 1 and converts
        // to -1.
        value.number = negative ? static_cast<std::int64_t>(0 - magnitude)
                                : static_cast<std::int64_t>(magnitude);
        return value;
    }

    // Exactly four hex digits of either case, read as one code unit; fewer than four left in the
    // text fails.
    std::optional<char32_t> Hex4() {
        if (at_ + 4 > text_.size()) {
            return std::nullopt;
        }
        char32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const char32_t c = text_[at_++];
            const int digit = c >= '0' && c <= '9'   ? int(c - '0')
                              : c >= 'a' && c <= 'f' ? int(c - 'a' + 10)
                              : c >= 'A' && c <= 'F' ? int(c - 'A' + 10)
                                                     : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + digit;
        }
        return value;
    }

    // An escape after its backslash; a surrogate pair is read whole.
    std::optional<char32_t> Escape() {
        if (at_ >= text_.size()) {
            return std::nullopt;
        }
        const char32_t c = text_[at_++];
        const std::u32string simple = U"\"\\/bfnrt";
        const std::u32string meant = U"\"\\/\b\f\n\r\t";
        // The two strings line up by index: the escape letter at i in simple stands for the
        // character at i in meant.
        if (const auto i = simple.find(c); i != std::u32string::npos) {
            return meant[i];
        }
        if (c != 'u') {
            return std::nullopt;
        }
        const auto high = Hex4();
        // A low surrogate without a high one before it is refused; a value outside D800 to DFFF is
        // returned as it is.
        if (!high || (*high >= 0xDC00 && *high < 0xE000)) {
            return std::nullopt;
        }
        if (*high < 0xD800 || *high >= 0xDC00) {
            return high;
        }
        if (!TakeWord(U"\\u")) {
            return std::nullopt;
        }
        const auto low = Hex4();
        if (!low || *low < 0xDC00 || *low >= 0xE000) {
            return std::nullopt;
        }
        return 0x10000 + ((*high - 0xD800) << 10) + (*low - 0xDC00);
    }

    std::optional<std::u32string> StringRest() {
        std::u32string result;
        for (;;) {
            // An unclosed string and any raw code point below 0x20 fail; such characters must come
            // as escapes.
            if (at_ >= text_.size() || text_[at_] < 0x20) {
                return std::nullopt;
            }
            const char32_t c = text_[at_++];
            if (c == '"') {
                return result;
            }
            if (c != '\\') {
                result += c;
                continue;
            }
            const auto escaped = Escape();
            if (!escaped) {
                return std::nullopt;
            }
            result += *escaped;
        }
    }

    std::u32string text_;
    std::size_t at_ = 0;
};

}  // namespace

std::optional<JsonValue> ReadJson(const std::string& text) {
    // Decoding runs first, so the parser only ever sees valid code points and can compare them
    // with ASCII characters directly.
    const auto codePoints = DecodeUtf8(text);
    if (!codePoints) {
        return std::nullopt;
    }
    return JsonParser(*codePoints).Document();
}
