// The version reader over our own PE reader: the block is the file's VS_VERSION_INFO resource
// and paths are looked up by walking the block, as the platform's version API does.
#pragma once

#include "VersionReader.h"

class PeVersionReader : public VersionReader {
  protected:
    bool LoadBlock(const std::string& path, VersionBlock& block) override;
    bool QueryBytes(const VersionBlock& block, const std::string& path,
                    std::string& bytes) const override;
    bool QueryText(const VersionBlock& block, const std::string& path,
                   std::string& text) const override;
};
