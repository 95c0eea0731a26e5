// Version blocks made in memory for the walk's tests, in the wide layout the linkers write or in
// the narrow (16-bit style) layout that no modern linker writes any more.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using Bytes = std::vector<unsigned char>;

struct VersionNode {
    std::string key;
    bool isText = false;  // text values and branches carry type 1 in wide blocks
    std::u16string text;
    Bytes binary;
    std::vector<VersionNode> children;
};

VersionNode TextValue(const std::string& key, const std::u16string& text);
VersionNode BinaryValue(const std::string& key, const Bytes& value);

// "StringFileInfo" holding one string table keyed tableKey with the given name and value pairs.
VersionNode StringFileInfo(const std::string& tableKey,
                           const std::vector<std::pair<std::string, std::u16string>>& strings);

// "VarFileInfo" holding "Translation" with the given items (language in the low half).
VersionNode VarFileInfo(const std::vector<uint32_t>& translations);

// The root node with a fixed-file-info value of fixedLength bytes and the given children.
Bytes EncodeBlock(const std::vector<VersionNode>& children, bool wide,
                  const std::string& rootKey = "VS_VERSION_INFO", size_t fixedLength = 52);

// Offset of the node whose key is key (the first one in the block).
size_t NodeOffset(const Bytes& block, const std::string& key, bool wide);
