// A strict reader of JSON for the tests: the whole text valid UTF-8, strings without raw control
// characters, escapes as the grammar has them. Numbers are read as whole 64-bit numbers only, the
// one kind the report writes, and true and false are not read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct JsonValue {
    enum class Kind { Null, Number, String, Array, Object };
    Kind kind = Kind::Null;
    std::int64_t number = 0;
    std::u32string string;  // code points
    std::vector<JsonValue> items;
    std::vector<std::pair<std::u32string, JsonValue>> members;  // in the order written
};

// The value, or nothing when the text is not one JSON value (with white space around it).
std::optional<JsonValue> ReadJson(const std::string& text);
