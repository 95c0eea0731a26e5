// Our PE reader on fixture bytes that are cut short or altered: it finds everything or nothing.
#include "fixtures/FixtureFiles.h"
#include "VXQuery/inspect/PeIconGroup.h"
#include "VXQuery/inspect/PeImage.h"
#include "VXQuery/inspect/PeResources.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// What the reader finds in the first length bytes of a file.
struct Findings {
    // Stays empty when the reader recognizes no executable, as the DOS-only, far-signature and
    // text cases below expect.
    std::string kind;
    std::optional<IconGroup> group;
    std::optional<Bytes> version;
};

// The PeImage sees only the first length bytes, so a prefix looks like a whole file that ends
// early. group and version stay nullopt when the reader cannot find them in those bytes.
Findings Read(const Bytes& file, size_t length) {
    const PeImage image(ByteView{file.data(), length});
    const PeResources resources(image);
    Findings findings{image.BinaryKindText(), FirstIconGroup(resources), std::nullopt};
    ByteView version;
    // Only type 16 with name 1 is read as the version. When Find fails, version stays nullopt.
    if (resources.Find(16, 1, version)) {
        findings.version = Bytes(version.data, version.data + version.length);
    }
    return findings;
}

// Keeps each image's bits in group order. Two groups then compare equal exactly when their images'
// bits match.
std::vector<Bytes> BitsOf(const IconGroup& group) {
    std::vector<Bytes> bits;
    for (const IconImage& image : group) {
        bits.push_back(image.bits);
    }
    return bits;
}

// The file offset of the first icon group's data.
size_t GroupOffset(const Bytes& file) {
    const PeImage image(ByteView{file.data(), file.size()});
    const PeResources resources(image);
    uint64_t languages = 0;
    ByteView group;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros work only in functions that return
    // void.
    EXPECT_TRUE(resources.FirstName(14, languages) && resources.Data(languages, group));
    // The image views the file's own buffer, so the distance between the two pointers is the file
    // offset.
    return static_cast<size_t>(group.data - file.data());
}

TEST(PeReaderTest, EveryPrefixOfAFileGivesTheWholeAnswerOrNothing) {
    for (const char* name : {"complete64.exe", "complete32.exe"}) {
        const Bytes file = FileContents(FixturePath(name));
        const Findings whole = Read(file, file.size());
        ASSERT_TRUE(whole.group && whole.version) << name;
        // Reads the prefixes of length 0, 61, 122 and so on, up to the last one below the full
        // size. The full length itself was read above as whole.
        for (size_t length = 0; length < file.size(); length += 61) {
            const Findings part = Read(file, length);
            // A prefix may give no kind, but never a different one. Likewise, a group or version
            // is compared only when found, and must then equal the whole file's.
            EXPECT_TRUE(part.kind.empty() || part.kind == whole.kind) << name << " " << length;
            if (part.group) {
                EXPECT_EQ(BitsOf(*part.group), BitsOf(*whole.group)) << name << " " << length;
            }
            if (part.version) {
                EXPECT_EQ(*part.version, *whole.version) << name << " " << length;
            }
        }
    }
}

TEST(PeReaderTest, GroupEntriesMustFitInTheGroup) {
    Bytes file = FileContents(FixturePath("several.exe"));
    const size_t group = GroupOffset(file);
    // Bytes 4 and 5 hold the group's entry count, little-endian. 0xFFFF asks for 65535 entries,
    // more than the group's data can hold, so no group is returned at all.
    file[group + 4] = 0xFF;
    file[group + 5] = 0xFF;
    EXPECT_FALSE(Read(file, file.size()).group);
    // A count of zero still gives a group, just an empty one.
    file[group + 4] = 0;
    file[group + 5] = 0;
    const std::optional<IconGroup> empty = Read(file, file.size()).group;
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(PeReaderTest, KindComesFromTheOptionalHeader) {
    // 128 zero bytes carrying MZ, with the PE header offset at 0x3C set to 64. Offset 64 holds
    // only zeros, so there is no PE signature and no kind.
    Bytes dosOnly(128, 0);
    dosOnly[0] = 'M';
    dosOnly[1] = 'Z';
    dosOnly[0x3C] = 64;
    Bytes farSignature = dosOnly;
    // 0x3F is the top byte of the 32-bit offset at 0x3C. Setting it makes the offset 0xFF000040,
    // far beyond the 128-byte file.
    farSignature[0x3F] = 0xFF;
    Bytes otherMagic = FileContents(FixturePath("complete64.exe"));
    // The PE header offset, read from its low two bytes. The optional header's magic sits 24 bytes
    // in, after the 4-byte signature and the 20-byte file header.
    const uint32_t pe = otherMagic[0x3C] | (otherMagic[0x3D] << 8);
    otherMagic[pe + 24] = 0x07;
    otherMagic[pe + 25] = 0x01;
    struct Case {
        const char* what;
        Bytes file;
        std::string kind;
    };
    const Case cases[] = {
        {"PE32", FileContents(FixturePath("complete32.exe")), "32 bit executable"},
        {"PE32+", FileContents(FixturePath("complete64.exe")), "64 bit executable"},
        {"DOS header only", dosOnly, ""},
        {"PE header beyond the file", farSignature, ""},
        {"ROM image magic", otherMagic, ""},
        {"text", FileContents(FixturePath("notanexe.exe")), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PeImage(ByteView{c.file.data(), c.file.size()}).BinaryKindText(), c.kind)
            << c.what;
    }
}

}  // namespace
