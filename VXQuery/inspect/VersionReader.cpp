// The platform-neutral half of the version reader: what happens after the block is loaded, and
// the order in which a string value is looked for.
#include "VersionReader.h"

#include <cstdio>

namespace {

std::vector<uint32_t> TranslationItems(const std::string& bytes) {
    std::vector<uint32_t> items;
    // Each 4 bytes form one little-endian item, and 1 to 3 bytes left over at the end are ignored:
    // 09 04 B0 04 gives 0x04B00409.
    for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        const auto byte = [&](size_t i) {
            return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i]));
        };
        items.push_back(byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24));
    }
    return items;
}

std::string TranslationKey(uint32_t translation) {
    char key[9];
    // The low half is printed first, so 0x04B00409 becomes "040904b0"; each half is at most
    // 0xFFFF, so the 8 digits and the terminator fill key exactly.
    std::snprintf(key, sizeof key, "%04x%04x", static_cast<unsigned>(translation & 0xFFFF),
                  static_cast<unsigned>(translation >> 16));
    return key;
}

}  // namespace

bool VersionReader::Load(const std::string& path) {
    // Everything is reset first, so a failed load leaves nothing from an earlier file.
    valid_ = false;
    translations_.clear();
    fallbackKey_.clear();
    if (!LoadBlock(path, block_)) {
        return false;
    }
    valid_ = true;
    std::string bytes;
    if (QueryBytes(block_, "\\VarFileInfo\\Translation", bytes)) {
        // With no Translation value, translations_ stays empty and every QueryString call fails,
        // whatever the fallback key.
        translations_ = TranslationItems(bytes);
    }
    fallbackKey_ = FallbackTableKey(block_);
    return valid_;
}

bool VersionReader::QueryString(const std::string& name, unsigned index, std::string& value) const {
    if (!valid_ || index >= translations_.size()) {
        return false;
    }
    const std::string translated =
        "\\StringFileInfo\\" + TranslationKey(translations_[index]) + "\\" + name;
    // The fallback table is tried only when the translated path is not found.
    if (QueryText(block_, translated, value)) {
        return true;
    }
    return !fallbackKey_.empty() &&
           QueryText(block_, "\\StringFileInfo\\" + fallbackKey_ + "\\" + name, value);
}

void ReadProductAndDescription(VersionReader& reader, const std::string& path, std::string& product,
                               std::string& description) {
    // The result of Load is not checked: after a failed load QueryString returns false, so product
    // and description keep their old values.
    reader.Load(path);
    std::string value;
    if (reader.QueryString("ProductName", 0, value)) {
        product = value;
    }
    if (reader.QueryString("FileDescription", 0, value)) {
        description = value;
    }
}
