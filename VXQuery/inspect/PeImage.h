// The headers of a PE file read from its bytes: whether it is a 32-bit or 64-bit program, where
// its resource directory is, and where a relative virtual address of it lies in the file.
#pragma once

#include "ByteView.h"

#include <cstdint>
#include <string>
#include <vector>

class PeImage {
  public:
    // Reads the headers; the image is valid when the DOS header, the PE signature, the file
    // header, the optional header and the section table all lie inside the bytes.
    explicit PeImage(ByteView file);

    bool Valid() const { return valid_; }

    // "32 bit executable" for PE32, "64 bit executable" for PE32+, "" for anything else.
    std::string BinaryKindText() const;

    // The relative virtual address of the resource directory; 0 when there is none.
    uint32_t ResourceAddress() const { return resourceAddress_; }

    // The file offset of a relative virtual address: the section whose raw data holds it
    // translates it. False when no section does.
    bool FileOffsetOf(uint32_t address, uint64_t& offset) const;

    // The bytes [address, address + length) when all of them lie inside the file.
    bool BytesAt(uint32_t address, uint32_t length, ByteView& bytes) const;

    const ByteView& File() const { return file_; }

  private:
    struct Section {
        uint32_t virtualAddress;
        uint32_t rawLength;
        uint32_t rawOffset;
    };

    bool ReadHeaders();

    ByteView file_;
    bool valid_ = false;
    uint16_t magic_ = 0;
    uint32_t resourceAddress_ = 0;
    std::vector<Section> sections_;
};
