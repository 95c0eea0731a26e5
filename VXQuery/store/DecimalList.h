// Run IDs pasted into a statement's "IN (...)": decimals the program writes itself, so the
// statement holds no text from outside.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline std::string DecimalList(const std::vector<std::int32_t>& ids) {
    std::string list;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        list += (i == 0 ? "" : ",") + std::to_string(ids[i]);
    }
    return list;
}
