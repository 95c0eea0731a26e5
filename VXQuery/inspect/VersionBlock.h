// The walk over a version block (VS_VERSIONINFO) in either of its layouts: narrow (16-bit style:
// a 4-byte node header and single-byte keys) or wide (a 6-byte header and UTF-16 keys). Every
// length read from a block is checked against the block, so a damaged block answers "nothing",
// never a read past its end.
#pragma once

#include <string>
#include <vector>

using VersionBlock = std::vector<unsigned char>;

// Wide when the root key is not "VS_VERSION_INFO" in single-byte characters at byte 4 but is in
// UTF-16 at byte 6 (either regardless of case); narrow otherwise.
bool IsWideVersionBlock(const VersionBlock& block);

// The key of the first string table (at most 8 characters), found at the fixed places where the
// first child of the root, when it is "StringFileInfo", keeps it; "" when the first child is
// anything else or the block is too short.
std::string FallbackTableKey(const VersionBlock& block);

// The raw bytes of the value at path (components separated by backslashes, empty components
// skipped, keys matched regardless of case), cut at the end of its node.
bool QueryBlockBytes(const VersionBlock& block, const std::string& path, std::string& bytes);

// The value at path read as a narrow text up to its terminator. Wide text values are narrowed
// character by character (Latin-1; others become '?'); a wide binary value is read byte by byte,
// as a caller of the platform's narrow query would read it.
bool QueryBlockText(const VersionBlock& block, const std::string& path, std::string& text);
