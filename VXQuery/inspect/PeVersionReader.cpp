// Loads the version block out of the file's resources (type RT_VERSION, ID 1, the first
// language) and answers queries with the block walk.
#include "PeVersionReader.h"

#include "FileBytes.h"
#include "PeImage.h"
#include "PeResources.h"

namespace {

constexpr uint16_t VersionType = 16;  // RT_VERSION
constexpr uint16_t VersionId = 1;     // VS_VERSION_INFO

}  // namespace

bool PeVersionReader::LoadBlock(const std::string& path, VersionBlock& block) {
    block.clear();
    std::vector<unsigned char> file;
    if (!ReadFileBytes(path, file)) {
        return false;
    }
    const PeImage image(ByteView{file.data(), file.size()});
    ByteView data;
    if (!PeResources(image).Find(VersionType, VersionId, data)) {
        return false;
    }
    block.assign(data.data, data.data + data.length);
    return true;
}

bool PeVersionReader::QueryBytes(const VersionBlock& block, const std::string& path,
                                 std::string& bytes) const {
    return QueryBlockBytes(block, path, bytes);
}

bool PeVersionReader::QueryText(const VersionBlock& block, const std::string& path,
                                std::string& text) const {
    return QueryBlockText(block, path, text);
}
