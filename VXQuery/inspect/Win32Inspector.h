// The Windows inspector's parts on the real API, declared for the inspector and for the
// Windows-only tests that hold them against our own PE reader.
#pragma once

#include "ExecutableInspector.h"
#include "IconImage.h"
#include "VersionReader.h"

#include <optional>
#include <string>

// The executable's first icon group, loaded as a data file, with a copy of every image; nothing
// when the file cannot be loaded, has no group, or an image of the group cannot be had.
std::optional<IconGroup> ExtractIconGroup(const std::string& path);

// An HICON made from the image's copied resource, or null.
IconHandle MakeIcon(const IconImage* image);

// "64 bit executable" or "32 bit executable" as GetBinaryTypeA says; "" otherwise.
std::string BinaryKindOfFile(const std::string& path);

// The version reader on the version API (GetFileVersionInfoA, VerQueryValueA).
class Win32VersionReader : public VersionReader {
  protected:
    bool LoadBlock(const std::string& path, VersionBlock& block) override;
    bool QueryBytes(const VersionBlock& block, const std::string& path,
                    std::string& bytes) const override;
    bool QueryText(const VersionBlock& block, const std::string& path,
                   std::string& text) const override;
};
