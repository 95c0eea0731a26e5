// Reads the DOS header, the PE headers and the section table of an executable's bytes, checking
// each against the file before it is used.
#include "PeImage.h"

namespace {

constexpr uint16_t DosSignature = 0x5A4D;     // "MZ"
constexpr uint32_t PeSignature = 0x00004550;  // "PE\0\0"
constexpr uint16_t Pe32Magic = 0x10B;
constexpr uint16_t Pe32PlusMagic = 0x20B;
// The resource directory is entry 2 of the data directories, each entry 8 bytes with its address
// first.
constexpr uint32_t ResourceDirectoryIndex = 2;
constexpr uint64_t FileHeaderLength = 20;
constexpr uint64_t SectionHeaderLength = 40;

// Where the data-directory count and the directories start in each optional header.
struct OptionalLayout {
    // Byte offsets inside the optional header: 92 and 96 for PE32, 108 and 112 for PE32+.
    uint64_t directoryCount;
    uint64_t directories;
};

}  // namespace

PeImage::PeImage(ByteView file) : file_(file) {
    valid_ = ReadHeaders();
}

bool PeImage::ReadHeaders() {
    uint16_t dosSignature = 0;
    uint32_t peOffset = 0;
    uint32_t peSignature = 0;
    if (!ReadU16(file_, 0, dosSignature) || dosSignature != DosSignature ||
        !ReadU32(file_, 0x3C, peOffset) || !ReadU32(file_, peOffset, peSignature) ||
        peSignature != PeSignature) {
        return false;
    }
    // Summed in 64 bits, so a PE offset near the 32-bit limit cannot wrap.
    const uint64_t fileHeader = uint64_t{peOffset} + 4;
    uint16_t sectionCount = 0;
    uint16_t optionalLength = 0;
    // The whole file header is checked here, so the two reads below (section count at +2, optional
    // header length at +16) cannot fail.
    if (!Fits(file_, fileHeader, FileHeaderLength)) {
        return false;
    }
    ReadU16(file_, fileHeader + 2, sectionCount);
    ReadU16(file_, fileHeader + 16, optionalLength);
    const uint64_t optional = fileHeader + FileHeaderLength;
    if (!Fits(file_, optional, optionalLength) || !ReadU16(file_, optional, magic_) ||
        optionalLength < 2) {
        return false;
    }
    OptionalLayout layout{};
    if (magic_ == Pe32Magic) {
        layout = {92, 96};
    } else if (magic_ == Pe32PlusMagic) {
        layout = {108, 112};
    } else {
        return false;
    }
    // The directory entry is read from the optional header alone: a header too short to hold it
    // leaves resourceAddress_ at 0. A count of 2 has only entries 0 and 1, so it gives no resource
    // entry.
    const ByteView optionalHeader = Slice(file_, optional, optionalLength);
    uint32_t directoryCount = 0;
    if (ReadU32(optionalHeader, layout.directoryCount, directoryCount) &&
        directoryCount > ResourceDirectoryIndex) {
        ReadU32(optionalHeader, layout.directories + ResourceDirectoryIndex * 8, resourceAddress_);
    }
    const uint64_t table = optional + optionalLength;
    // At most 65535 × 40 bytes; checking the whole table up front lets the loop read virtual
    // address (+12), raw length (+16) and raw offset (+20) unchecked.
    if (!Fits(file_, table, sectionCount * SectionHeaderLength)) {
        return false;
    }
    for (uint64_t i = 0; i < sectionCount; ++i) {
        const uint64_t header = table + i * SectionHeaderLength;
        Section section{};
        ReadU32(file_, header + 12, section.virtualAddress);
        ReadU32(file_, header + 16, section.rawLength);
        ReadU32(file_, header + 20, section.rawOffset);
        sections_.push_back(section);
    }
    return true;
}

std::string PeImage::BinaryKindText() const {
    if (!valid_) {
        return "";
    }
    return magic_ == Pe32PlusMagic ? "64 bit executable" : "32 bit executable";
}

// Sections are tried in table order. Example: address 0x1010 in a section at 0x1000 with raw
// length 0x200 and raw offset 0x400 gives 0x410. Addresses beyond the raw length map to nothing.
bool PeImage::FileOffsetOf(uint32_t address, uint64_t& offset) const {
    for (const Section& section : sections_) {
        if (address >= section.virtualAddress &&
            address - section.virtualAddress < section.rawLength) {
            offset = uint64_t{section.rawOffset} + (address - section.virtualAddress);
            return true;
        }
    }
    return false;
}

bool PeImage::BytesAt(uint32_t address, uint32_t length, ByteView& bytes) const {
    uint64_t offset = 0;
    // The section's raw range may claim bytes past the end of the file, so the whole range is
    // checked against the file again.
    if (!valid_ || !FileOffsetOf(address, offset) || !Fits(file_, offset, length)) {
        return false;
    }
    bytes = Slice(file_, offset, length);
    return true;
}
