// Bounds-checked little-endian reads over bytes that come from outside the program (executable
// files, icon images, version blocks): each read says whether it fitted, so that no caller can
// step past the end of what it was given.
#pragma once

#include <cstddef>
#include <cstdint>

struct ByteView {
    const unsigned char* data = nullptr;
    size_t length = 0;
};

// Whether count bytes starting at offset lie inside the view; immune to overflowing sums.
inline bool Fits(const ByteView& bytes, uint64_t offset, uint64_t count) {
    return offset <= bytes.length && count <= bytes.length - offset;
}

inline bool ReadU8(const ByteView& bytes, uint64_t offset, uint8_t& value) {
    if (!Fits(bytes, offset, 1)) {
        return false;
    }
    value = bytes.data[offset];
    return true;
}

inline bool ReadU16(const ByteView& bytes, uint64_t offset, uint16_t& value) {
    if (!Fits(bytes, offset, 2)) {
        return false;
    }
    const unsigned char* p = bytes.data + offset;
    value = static_cast<uint16_t>(p[0] | (p[1] << 8));
    return true;
}

inline bool ReadU32(const ByteView& bytes, uint64_t offset, uint32_t& value) {
    if (!Fits(bytes, offset, 4)) {
        return false;
    }
    const unsigned char* p = bytes.data + offset;
    value = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
            (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return true;
}

// The part [offset, offset + count) of a view; only for ranges that Fits has accepted.
inline ByteView Slice(const ByteView& bytes, uint64_t offset, uint64_t count) {
    return ByteView{bytes.data + offset, static_cast<size_t>(count)};
}
