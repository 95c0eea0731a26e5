// The resource directory of a PE file, walked the way the platform's resource functions walk it:
// a type, then a name (named entries first, in the directory's order, then numbered ones), then
// a language. Nothing is trusted: a directory or entry that does not lie in the file is absent.
#pragma once

#include "ByteView.h"
#include "PeImage.h"

#include <cstdint>

class PeResources {
  public:
    explicit PeResources(const PeImage& image);

    // The language directory of the first name under type, the one an enumeration offers first.
    bool FirstName(uint16_t type, uint64_t& languages) const;

    // The language directory of the numbered name id under type.
    bool NumberedName(uint16_t type, uint16_t id, uint64_t& languages) const;

    // The data of the first language of a name.
    bool Data(uint64_t languages, ByteView& data) const;

    // The data of the numbered resource id of type, in its first language.
    bool Find(uint16_t type, uint16_t id, ByteView& data) const;

  private:
    struct Entry {
        uint32_t name;    // high bit: offset of a name string; otherwise the numbered ID
        uint32_t target;  // high bit: offset of a subdirectory; otherwise of a data entry
    };

    bool Counts(uint64_t directory, uint32_t& named, uint32_t& numbered) const;
    bool EntryAt(uint64_t directory, uint32_t index, Entry& entry) const;
    bool Subdirectory(const Entry& entry, uint64_t& directory) const;
    bool TypeDirectory(uint16_t type, uint64_t& directory) const;
    bool NumberedEntry(uint64_t directory, uint16_t id, Entry& entry) const;

    const PeImage& image_;
    bool present_ = false;
    uint64_t root_ = 0;  // file offset of the root directory; the directory's offsets count from it
};
