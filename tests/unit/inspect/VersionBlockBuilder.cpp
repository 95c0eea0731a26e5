// Encodes version nodes: header, terminated key, padding to 4 bytes, value, and each child
// padded to 4 bytes; the header's length covers the node without trailing padding.
#include "VersionBlockBuilder.h"

#include <algorithm>

namespace {

// Appends zeros until the size is a multiple of 4, for example from 10 bytes to 12.
void PadTo4(Bytes& out) {
    while (out.size() % 4 != 0) {
        out.push_back(0);
    }
}

void PutCharacter(Bytes& out, char16_t c, bool wide) {
    out.push_back(static_cast<unsigned char>(c));
    if (wide) {
        out.push_back(static_cast<unsigned char>(c >> 8));
    }
}

// Writes only the low 16 bits of value, little-endian, at offset at.
void Put16(Bytes& out, size_t at, size_t value) {
    out[at] = static_cast<unsigned char>(value);
    out[at + 1] = static_cast<unsigned char>(value >> 8);
}

// Leaves room for a header of length, value length and, in wide blocks only, type: 6 bytes wide, 4
// narrow. The header is filled in last, once the node's size is known.
Bytes Encode(const VersionNode& node, bool wide) {
    Bytes out(wide ? 6 : 4, 0);
    for (char c : node.key) {
        PutCharacter(out, static_cast<unsigned char>(c), wide);
    }
    PutCharacter(out, 0, wide);
    PadTo4(out);
    size_t valueLength = node.binary.size();
    // A text node with children is a branch, so it writes no value and its value length is 0.
    if (node.isText && !node.children.empty()) {
        valueLength = 0;
    } else if (node.isText) {
        for (char16_t c : node.text) {
            PutCharacter(out, c, wide);
        }
        PutCharacter(out, 0, wide);
        // Text length counts characters including the terminator, so u"Product" gives 8. A binary
        // value's length counts bytes.
        valueLength = node.text.size() + 1;
    } else {
        out.insert(out.end(), node.binary.begin(), node.binary.end());
    }
    for (const VersionNode& child : node.children) {
        PadTo4(out);
        const Bytes encoded = Encode(child, wide);
        out.insert(out.end(), encoded.begin(), encoded.end());
    }
    // Covers the header, key, value and every child, but no padding after the last child.
    Put16(out, 0, out.size());
    Put16(out, 2, valueLength);
    if (wide) {
        Put16(out, 4, node.isText ? 1 : 0);
    }
    return out;
}

}  // namespace

VersionNode TextValue(const std::string& key, const std::u16string& text) {
    return VersionNode{key, true, text, {}, {}};
}

VersionNode BinaryValue(const std::string& key, const Bytes& value) {
    return VersionNode{key, false, u"", value, {}};
}

VersionNode StringFileInfo(const std::string& tableKey,
                           const std::vector<std::pair<std::string, std::u16string>>& strings) {
    VersionNode table{tableKey, true, u"", {}, {}};
    for (const auto& [name, value] : strings) {
        table.children.push_back(TextValue(name, value));
    }
    return VersionNode{"StringFileInfo", true, u"", {}, {table}};
}

VersionNode VarFileInfo(const std::vector<uint32_t>& translations) {
    Bytes items;
    for (uint32_t item : translations) {
        for (int i = 0; i < 4; ++i) {
            items.push_back(static_cast<unsigned char>(item >> (8 * i)));
        }
    }
    return VersionNode{"VarFileInfo", true, u"", {}, {BinaryValue("Translation", items)}};
}

Bytes EncodeBlock(const std::vector<VersionNode>& children, bool wide, const std::string& rootKey,
                  size_t fixedLength) {
    Bytes fixed(fixedLength, 0);
    const unsigned char signature[] = {0xBD, 0x04, 0xEF, 0xFE};
    // Copies as many of the four signature bytes as fit. fixedLength 0 leaves the value empty, and
    // 6 gives the signature plus two zero bytes.
    std::copy(signature, signature + std::min<size_t>(4, fixedLength), fixed.begin());
    VersionNode root = BinaryValue(rootKey, fixed);
    root.children = children;
    return Encode(root, wide);
}

size_t NodeOffset(const Bytes& block, const std::string& key, bool wide) {
    Bytes pattern;
    for (char c : key) {
        PutCharacter(pattern, static_cast<unsigned char>(c), wide);
    }
    PutCharacter(pattern, 0, wide);
    const auto found = std::search(block.begin(), block.end(), pattern.begin(), pattern.end());
    // Searches the raw bytes for the key's terminated encoding, then steps back over the header to
    // reach the node's start. The first match anywhere in the block wins, even inside another
    // node's value.
    return static_cast<size_t>(found - block.begin()) - (wide ? 6 : 4);
}
