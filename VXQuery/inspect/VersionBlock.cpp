// Walks version blocks node by node. A node is a header (wLength, wValueLength and, in wide
// blocks, wType), a terminated key, padding to a multiple of 4 bytes, its value, padding, and
// its children; every node is cut to its parent, and its parent to the block.
#include "VersionBlock.h"

#include "ByteView.h"

#include <algorithm>

namespace {

struct Layout {
    // Narrow headers hold wLength and wValueLength; wide ones add wType, and their keys use 2-byte
    // characters.
    uint64_t header;     // bytes of a node header
    uint64_t character;  // bytes of one key or text character
};

constexpr Layout Narrow{4, 1};
constexpr Layout Wide{6, 2};

struct Node {
    uint64_t length = 0;  // wLength
    uint64_t end = 0;     // one past the node's last byte, cut to its parent
    uint16_t valueLength = 0;
    uint16_t type = 0;  // wType: 1 for text, 0 for binary; narrow blocks have none
    // These three are offsets from the block's start: the key right after the header, the value
    // after the key's terminator aligned to 4, and the children after the value aligned to 4.
    uint64_t key = 0;
    uint64_t value = 0;
    uint64_t children = 0;
};

ByteView ViewOf(const VersionBlock& block) {
    return ByteView{block.data(), block.size()};
}

uint64_t Align4(uint64_t offset) {
    // For example, 13 becomes 16 and 16 stays 16.
    return (offset + 3) & ~uint64_t{3};
}

uint16_t Folded(uint16_t c) {
    // Only ASCII capitals are folded; every other character must match exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<uint16_t>(c + 32) : c;
}

char Narrowed(uint16_t c) {
    // Characters up to 0xFF keep their value as a char, and anything from 0x100 up becomes '?'.
    return c < 0x100 ? static_cast<char>(c) : '?';
}

bool CharacterAt(const ByteView& bytes, const Layout& layout, uint64_t offset, uint64_t limit,
                 uint16_t& c) {
    // The offset is checked before subtracting, so limit - offset cannot wrap; with limit 10 and
    // offset 9 a wide character (2 > 1) is refused.
    if (offset > limit || layout.character > limit - offset) {
        return false;
    }
    if (layout.character == 2) {
        return ReadU16(bytes, offset, c);
    }
    uint8_t byte = 0;
    const bool read = ReadU8(bytes, offset, byte);
    c = byte;
    return read;
}

// Whether the terminated key at offset is expected, compared regardless of ASCII case.
bool KeyEquals(const ByteView& bytes, const Layout& layout, uint64_t offset, uint64_t limit,
               const std::string& expected) {
    // i runs up to and including expected.size(), so the terminator must match too, and "Version"
    // does not match a key "VersionX".
    for (size_t i = 0; i <= expected.size(); ++i) {
        uint16_t c = 0;
        if (!CharacterAt(bytes, layout, offset + i * layout.character, limit, c)) {
            return false;
        }
        // Going through unsigned char keeps bytes above 0x7F positive before widening.
        const uint16_t wanted = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0;
        if (Folded(c) != Folded(wanted)) {
            return false;
        }
    }
    return true;
}

// Bytes of a node's value: wide text lengths count characters, all others count bytes.
uint64_t ValueBytes(const Layout& layout, const Node& node) {
    // A wide text node with wValueLength 5 takes 10 bytes; a binary node with 5 takes 5.
    return (layout.character == 2 && node.type != 0) ? node.valueLength * uint64_t{2}
                                                     : node.valueLength;
}

bool NodeAt(const ByteView& bytes, const Layout& layout, uint64_t offset, uint64_t limit,
            Node& node) {
    if (offset > limit || layout.header > limit - offset) {
        return false;
    }
    uint16_t length = 0;
    // The header bounds were checked above, so these reads stay within the block.
    ReadU16(bytes, offset, length);
    ReadU16(bytes, offset + 2, node.valueLength);
    node.type = 0;
    if (layout.header == Wide.header) {
        ReadU16(bytes, offset + 4, node.type);
    }
    node.length = length;
    // Cutting at limit keeps a wLength that claims more than its parent from reaching past the
    // parent's end.
    node.end = std::min(limit, offset + length);
    node.key = offset + layout.header;
    uint64_t keyEnd = node.key;
    // c starts at 1 so the body runs at least once, and keyEnd ends one character past the
    // terminator: a narrow key "AB" at 4 reads bytes 4 to 6, leaves keyEnd at 7, and puts the
    // value at 8.
    for (uint16_t c = 1; c != 0; keyEnd += layout.character) {
        if (!CharacterAt(bytes, layout, keyEnd, node.end, c)) {
            return false;
        }
    }
    node.value = Align4(keyEnd);
    // children may lie at or beyond end, and then FindChild finds no children.
    node.children = Align4(node.value + ValueBytes(layout, node));
    return true;
}

// A node that parses has a header and a key, so each step moves forward.
bool FindChild(const ByteView& bytes, const Layout& layout, const Node& parent,
               const std::string& key, Node& child) {
    for (uint64_t offset = parent.children; offset < parent.end;) {
        Node node;
        if (!NodeAt(bytes, layout, offset, parent.end, node)) {
            return false;
        }
        if (KeyEquals(bytes, layout, node.key, node.end, key)) {
            child = node;
            return true;
        }
        // The next sibling comes after the node's uncut wLength, padded to 4; a node whose key
        // does not fit fails in NodeAt, so a zero length cannot stall the loop.
        offset = Align4(offset + node.length);
    }
    return false;
}

bool FindNode(const ByteView& bytes, const Layout& layout, const std::string& path, Node& node) {
    // The root is read at offset 0 with the whole block as its limit, and each path component then
    // descends one level.
    if (!NodeAt(bytes, layout, 0, bytes.length, node)) {
        return false;
    }
    for (size_t start = 0; start < path.size();) {
        size_t slash = path.find('\\', start);
        if (slash == std::string::npos) {
            slash = path.size();
        }
        // Empty components are skipped, so an empty path returns the root, and
        // "\VarFileInfo\Translation" descends through "VarFileInfo" and then "Translation".
        if (slash > start &&
            !FindChild(bytes, layout, node, path.substr(start, slash - start), node)) {
            return false;
        }
        start = slash + 1;
    }
    return true;
}

Layout LayoutOf(const VersionBlock& block) {
    return IsWideVersionBlock(block) ? Wide : Narrow;
}

}  // namespace

bool IsWideVersionBlock(const VersionBlock& block) {
    const ByteView bytes = ViewOf(block);
    const std::string root = "VS_VERSION_INFO";
    // The narrow test comes first, and a block too short for either key counts as narrow.
    return !KeyEquals(bytes, Narrow, 4, bytes.length, root) &&
           KeyEquals(bytes, Wide, 6, bytes.length, root);
}

std::string FallbackTableKey(const VersionBlock& block) {
    const ByteView bytes = ViewOf(block);
    const Layout layout = LayoutOf(block);
    uint16_t rootValueLength = 0;
    if (!ReadU16(bytes, 2, rootValueLength)) {
        return "";
    }
    // The root key "VS_VERSION_INFO" is 15 characters plus its terminator, so wide gives Align4(32
    // + 6) = 40 and narrow gives Align4(16 + 4) = 20; the root's value then follows, counted in
    // bytes.
    uint64_t p = Align4((15 + 1) * layout.character + layout.header);
    p += Align4(rootValueLength);
    if (!KeyEquals(bytes, layout, p + layout.header, bytes.length, "StringFileInfo")) {
        return "";
    }
    // This skips the child's header and the 14 characters of "StringFileInfo" plus its terminator,
    // landing on the first string table, whose key is read after its own header.
    p = Align4(p + layout.header + (14 + 1) * layout.character);
    std::string key;
    for (uint64_t i = 0; i < 8; ++i) {
        uint16_t c = 0;
        if (!CharacterAt(bytes, layout, p + layout.header + i * layout.character, bytes.length,
                         c)) {
            return "";
        }
        // A key with no terminator within 8 characters is cut at 8.
        if (c == 0) {
            break;
        }
        key += Narrowed(c);
    }
    return key;
}

bool QueryBlockBytes(const VersionBlock& block, const std::string& path, std::string& bytes) {
    const ByteView view = ViewOf(block);
    const Layout layout = LayoutOf(block);
    Node node;
    if (!FindNode(view, layout, path, node)) {
        return false;
    }
    // When the value lies at or past the node's end, the result is empty but the query still
    // succeeds.
    const uint64_t end = std::min(node.end, node.value + ValueBytes(layout, node));
    bytes.clear();
    if (node.value < end) {
        bytes.assign(block.begin() + node.value, block.begin() + end);
    }
    return true;
}

bool QueryBlockText(const VersionBlock& block, const std::string& path, std::string& text) {
    const ByteView bytes = ViewOf(block);
    const Layout layout = LayoutOf(block);
    Node node;
    if (!FindNode(bytes, layout, path, node)) {
        return false;
    }
    // Only wide text is read 2 bytes at a time; narrow values and wide binary values are read byte
    // by byte.
    const bool wideText = layout.character == 2 && node.type != 0;
    const Layout reading = wideText ? Wide : Narrow;
    const uint64_t limit =
        wideText ? std::min(node.end, node.value + ValueBytes(layout, node)) : node.end;
    text.clear();
    uint16_t c = 0;
    // An empty text still counts as found.
    for (uint64_t at = node.value; CharacterAt(bytes, reading, at, limit, c) && c != 0;
         at += reading.character) {
        text += Narrowed(c);
    }
    return true;
}
