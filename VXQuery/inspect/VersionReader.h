// The version-information reader: loads an executable's version block and answers string-value
// queries, first under the block's own translation and then under the key of its first string
// table. Each platform supplies how the block is loaded and how a path in it is looked up.
#pragma once

#include "VersionBlock.h"

#include <cstdint>
#include <string>
#include <vector>

class VersionReader {
  public:
    virtual ~VersionReader() = default;

    // Reads the file's version block; true when there is one.
    bool Load(const std::string& path);

    // The string value name of the index-th translation; value is set only when found.
    bool QueryString(const std::string& name, unsigned index, std::string& value) const;

  protected:
    // Replaces block with the file's whole version block; false (and no block) when there is none.
    virtual bool LoadBlock(const std::string& path, VersionBlock& block) = 0;

    // The raw bytes of the value at path in block.
    virtual bool QueryBytes(const VersionBlock& block, const std::string& path,
                            std::string& bytes) const = 0;

    // The value at path in block as narrow text.
    virtual bool QueryText(const VersionBlock& block, const std::string& path,
                           std::string& text) const = 0;

  private:
    VersionBlock block_;
    bool valid_ = false;
    std::vector<uint32_t> translations_;  // language ID in the low half, code page in the high half
    std::string fallbackKey_;
};

// Sets product and description to the file's "ProductName" and "FileDescription" of its first
// translation; a value that cannot be read leaves its text as it was.
void ReadProductAndDescription(VersionReader& reader, const std::string& path, std::string& product,
                               std::string& description);
