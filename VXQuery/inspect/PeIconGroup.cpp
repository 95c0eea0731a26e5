// Reads a GRPICONDIR (reserved, type and entry count, 16 bits each, then packed 14-byte entries
// whose last 16 bits are the RT_ICON ID) and copies the image each entry names.
#include "PeIconGroup.h"

namespace {

constexpr uint16_t IconType = 3;        // RT_ICON
constexpr uint16_t IconGroupType = 14;  // RT_GROUP_ICON
constexpr uint64_t GroupHeaderLength = 6;
constexpr uint64_t GroupEntryLength = 14;
constexpr uint64_t EntryIdOffset = 12;

}  // namespace

std::optional<IconGroup> FirstIconGroup(const PeResources& resources) {
    uint64_t languages = 0;
    ByteView group;
    uint16_t count = 0;
    if (!resources.FirstName(IconGroupType, languages) || !resources.Data(languages, group) ||
        !ReadU16(group, 4, count) || !Fits(group, GroupHeaderLength, count * GroupEntryLength)) {
        return std::nullopt;
    }
    IconGroup images;
    for (uint64_t i = 0; i < count; ++i) {
        uint16_t id = 0;
        ByteView image;
        ReadU16(group, GroupHeaderLength + i * GroupEntryLength + EntryIdOffset, id);
        if (!resources.Find(IconType, id, image)) {
            return std::nullopt;
        }
        images.push_back(
            DescribeIconImage(std::vector<unsigned char>(image.data, image.data + image.length)));
    }
    return images;
}
