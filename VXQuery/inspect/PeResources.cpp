// Finds resources by walking the three levels of a PE resource directory (type, name, language)
// with every directory header, entry and data entry checked against the file.
#include "PeResources.h"

namespace {

// An entry's name or target with this bit set holds an offset rather than an ID or a data-entry
// offset, and the bit is masked off before the offset is used.
constexpr uint32_t HighBit = 0x80000000u;
// A directory header is 16 bytes, with its named and numbered entry counts at bytes 12 and 14, and
// its 8-byte entries follow it directly.
constexpr uint64_t DirectoryHeaderLength = 16;
constexpr uint64_t EntryLength = 8;

}  // namespace

PeResources::PeResources(const PeImage& image) : image_(image) {
    // root_ is read only after present_ has been checked, which TypeDirectory does before any walk
    // starts.
    present_ = image.Valid() && image.ResourceAddress() != 0 &&
               image.FileOffsetOf(image.ResourceAddress(), root_);
}

bool PeResources::Counts(uint64_t directory, uint32_t& named, uint32_t& numbered) const {
    uint16_t namedCount = 0;
    uint16_t numberedCount = 0;
    if (!ReadU16(image_.File(), directory + 12, namedCount) ||
        !ReadU16(image_.File(), directory + 14, numberedCount)) {
        return false;
    }
    named = namedCount;
    numbered = numberedCount;
    return true;
}

bool PeResources::EntryAt(uint64_t directory, uint32_t index, Entry& entry) const {
    // index is widened to 64 bits by EntryLength, so for example index 2 lands at directory + 16 +
    // 16 without overflow, and a read that falls outside the file makes the entry absent.
    const uint64_t at = directory + DirectoryHeaderLength + index * EntryLength;
    return ReadU32(image_.File(), at, entry.name) && ReadU32(image_.File(), at + 4, entry.target);
}

bool PeResources::Subdirectory(const Entry& entry, uint64_t& directory) const {
    if ((entry.target & HighBit) == 0) {
        return false;
    }
    // Subdirectory offsets count from the root, not from the directory holding the entry: a target
    // of 0x80000018 gives root_ + 0x18.
    directory = root_ + (entry.target & ~HighBit);
    return true;
}

bool PeResources::NumberedEntry(uint64_t directory, uint16_t id, Entry& entry) const {
    uint32_t named = 0;
    uint32_t numbered = 0;
    if (!Counts(directory, named, numbered)) {
        return false;
    }
    // Numbered entries follow the named ones, so with 2 named and 3 numbered the scan covers
    // indexes 2 to 4; both counts come from 16-bit fields, so their sum cannot overflow.
    for (uint32_t i = named; i < named + numbered; ++i) {
        if (!EntryAt(directory, i, entry)) {
            return false;
        }
        // The whole 32-bit name is compared, so an entry in the numbered range that carries the
        // high bit is never taken for an ID.
        if ((entry.name & HighBit) == 0 && entry.name == id) {
            return true;
        }
    }
    return false;
}

bool PeResources::TypeDirectory(uint16_t type, uint64_t& directory) const {
    Entry entry{};
    return present_ && NumberedEntry(root_, type, entry) && Subdirectory(entry, directory);
}

bool PeResources::FirstName(uint16_t type, uint64_t& languages) const {
    uint64_t names = 0;
    uint32_t named = 0;
    uint32_t numbered = 0;
    Entry first{};
    // Entry 0 is taken whether it is named or numbered, because named entries come first in the
    // directory.
    return TypeDirectory(type, names) && Counts(names, named, numbered) && named + numbered > 0 &&
           EntryAt(names, 0, first) && Subdirectory(first, languages);
}

bool PeResources::NumberedName(uint16_t type, uint16_t id, uint64_t& languages) const {
    uint64_t names = 0;
    Entry entry{};
    return TypeDirectory(type, names) && NumberedEntry(names, id, entry) &&
           Subdirectory(entry, languages);
}

bool PeResources::Data(uint64_t languages, ByteView& data) const {
    uint32_t named = 0;
    uint32_t numbered = 0;
    Entry first{};
    if (!Counts(languages, named, numbered) || named + numbered == 0 ||
        !EntryAt(languages, 0, first) || (first.target & HighBit) != 0) {
        return false;
    }
    // The data entry's offset also counts from the root; it holds the data's address at +0 and its
    // size at +4, and BytesAt is given that address, not a file offset.
    const uint64_t dataEntry = root_ + first.target;
    uint32_t address = 0;
    uint32_t length = 0;
    return ReadU32(image_.File(), dataEntry, address) &&
           ReadU32(image_.File(), dataEntry + 4, length) && image_.BytesAt(address, length, data);
}

bool PeResources::Find(uint16_t type, uint16_t id, ByteView& data) const {
    uint64_t languages = 0;
    // Only the first language of the name is read.
    return NumberedName(type, id, languages) && Data(languages, data);
}
