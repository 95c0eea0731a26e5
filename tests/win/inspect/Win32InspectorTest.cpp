// The system's icon extraction and conversion, held against our own reader on the fixtures.
#include "fixtures/FixtureFiles.h"
#include "support/ScratchFolder.h"
#include "support/TestEnvironment.h"
#include "unit/inspect/VersionBlockBuilder.h"
#include "VXQuery/inspect/PeFileInspector.h"
#include "VXQuery/inspect/PeResources.h"
#include "VXQuery/inspect/Win32Inspector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <windows.h>

namespace {

const char* const Executables[] = {
    "only16.exe",           "only48.exe",        "only256.exe",
    "lowdepths.exe",        "depths.exe",        "wide.exe",
    "several.exe",          "twogroups.exe",     "numberedgroups.exe",
    "brokenimage.exe",      "missingimage.exe",  "version.exe",
    "fallback.exe",         "notranslation.exe", "varfirst.exe",
    "varfirstmismatch.exe", "emptyproduct.exe",  "descriptiononly.exe",
    "complete64.exe",       "complete32.exe",    "noresources.exe",
};

void ExpectSameGroups(const std::string& path) {
    SCOPED_TRACE(path);
    const std::optional<IconGroup> system = ExtractIconGroup(path);
    const std::optional<IconGroup> own = ReadIconGroup(path);
    ASSERT_EQ(system.has_value(), own.has_value());
    if (!system) {
        return;
    }
    ASSERT_EQ(system->size(), own->size());
    for (size_t i = 0; i < system->size(); ++i) {
        const IconImage& a = (*system)[i];
        const IconImage& b = (*own)[i];
        EXPECT_EQ(a.bits, b.bits) << i;
        EXPECT_EQ(a.width, b.width) << i;
        EXPECT_EQ(a.height, b.height) << i;
        EXPECT_EQ(a.colours, b.colours) << i;
        EXPECT_EQ(a.xorOffset, b.xorOffset) << i;
        EXPECT_EQ(a.andOffset, b.andOffset) << i;
    }
}

TEST(Win32InspectorTest, SystemAndOwnReaderCopyTheSameGroups) {
    for (const char* name : Executables) {
        ExpectSameGroups(FixturePath(name));
        ExpectSameGroups(TruncatedCopy(name));
    }
    ExpectSameGroups(FixturePath("notanexe.exe"));
    ExpectSameGroups(FixturePath("missing.exe"));
}

// LoadLibraryExA hands back an image that is already loaded rather than mapping the file again;
// its resources lie at their virtual addresses, beyond the file's length.
TEST(Win32InspectorTest, ReadsTheIconsOfAnImageAlreadyLoaded) {
    const std::string path = FixturePath("complete64.exe");
    HMODULE image = LoadLibraryExA(path.c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(ExtractIconGroup(path));
    ExpectSameGroups(path);
    EXPECT_NE(PlatformInspector().IconOf(path), nullptr);
    FreeLibrary(image);
}

// The store's paths are ANSI text, read by every "A" call in the ANSI code page; a folder named
// with a byte outside ASCII (the euro sign of code page 1252) must not make the executable
// missing.
TEST(Win32InspectorTest, FindsAnExecutableWhosePathLeavesAscii) {
    const std::string folder = TestProgramDirectory() + "Preis \x80";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string path = folder + "\\complete64.exe";
    ASSERT_TRUE(CopyFileA(FixturePath("complete64.exe").c_str(), path.c_str(), TRUE));
    ExecutableInspector& inspector = PlatformInspector();
    EXPECT_TRUE(inspector.Exists(path));
    EXPECT_NE(inspector.IconOf(path), nullptr);
    std::string product;
    std::string description;
    inspector.ReadProductAndDescription(path, product, description);
    EXPECT_EQ(product, "Complete Fixture");
    EXPECT_FALSE(inspector.Exists(folder + "\\missing.exe"));
}

// A stored path may be longer than the "A" calls can take. Such an executable exists, but nothing
// can be read from it under that name; above all, no call may copy the name into a buffer of
// MAX_PATH characters (VerFindFileA does, for a name FindFirstFileA did not find).
TEST(Win32InspectorTest, ExecutableBeyondTheLengthOfTheACallsExistsAndGivesNothing) {
    std::filesystem::path folder = TestProgramDirectory();
    for (char level = 'a'; level < 'e'; ++level) {
        folder /= std::string(70, level);
    }
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / "complete64.exe";
    std::filesystem::copy_file(FixturePath("complete64.exe"), path);
    ASSERT_GT(path.string().size(), static_cast<size_t>(MAX_PATH));

    ExecutableInspector& inspector = PlatformInspector();
    EXPECT_TRUE(inspector.Exists(path.string()));
    EXPECT_EQ(inspector.IconOf(path.string()), nullptr);
    std::string product;
    std::string description;
    inspector.ReadProductAndDescription(path.string(), product, description);
    EXPECT_EQ(product, "");
    EXPECT_EQ(description, "");
    EXPECT_EQ(inspector.BinaryKindText(path.string()), "");
}

TEST(Win32InspectorTest, MakeIconAsksForTheHeadersSize) {
    const IconImage wide = DescribeIconImage(IcoImages("wide.ico").at(0));
    HICON icon = static_cast<HICON>(MakeIcon(&wide));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP bitmap{};
    GetObject(info.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 48);
    EXPECT_EQ(bitmap.bmHeight, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
}

TEST(Win32InspectorTest, MakeIconWithoutAnImageGivesNone) {
    const std::vector<unsigned char> header = IcoImages("wide.ico").at(0);
    const IconImage headerOnly =
        DescribeIconImage(std::vector<unsigned char>(header.begin(), header.begin() + 40));
    const IconImage shortHeader =
        DescribeIconImage(std::vector<unsigned char>(header.begin(), header.begin() + 16));
    EXPECT_EQ(MakeIcon(nullptr), nullptr);
    EXPECT_EQ(MakeIcon(&shortHeader), nullptr);
    EXPECT_EQ(MakeIcon(&headerOnly), nullptr);
}

// Where the bytes of the first resource begin: everything before it (the headers and the whole
// resource directory) survives a cut there, everything of the resources' data is lost.
size_t FirstResourceDataOffset(const Bytes& file) {
    const PeImage image(ByteView{file.data(), file.size()});
    const PeResources resources(image);
    size_t first = file.size();
    for (const auto& [type, id] : {std::pair<uint16_t, uint16_t>{14, 1}, {3, 1}, {3, 2}, {3, 3}}) {
        ByteView data;
        if (resources.Find(type, id, data)) {
            first = std::min(first, static_cast<size_t>(data.data - file.data()));
        }
    }
    return first;
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes, size_t length) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
}

// The folder of this test program, the first place LoadLibraryExA searches for a name that is not
// a full path.
std::filesystem::path ProgramFolder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

// A name that is not a full path is found in one place by LoadLibraryExA (the DLL search order,
// which begins with the program's folder) and in another by the calls that resolve it against the
// current folder. Here the loader maps a copy cut where the resources' data begins, whose
// directory still claims that data, while the current folder holds the whole file: the resources
// must be bounded by the mapping the loader made, not by the file of that name elsewhere, or
// their copies read past the mapping.
TEST(Win32InspectorTest, ResourcesAreReadOnlyWithinTheMappingItself) {
    const Bytes whole = FileContents(FixturePath("complete64.exe"));
    const size_t cut = FirstResourceDataOffset(whole);
    ASSERT_LT(cut + 8192, whole.size()) << "the group must lie pages beyond the cut";
    const std::string name = "vexlog-mapping-probe.exe";
    const std::filesystem::path loaded = ProgramFolder() / name;
    ScratchFolder current;
    WriteBytes(loaded, whole, cut);
    WriteBytes(current.Path() / name, whole, whole.size());
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(current.Path());

    const std::optional<IconGroup> group = ExtractIconGroup(name);

    std::filesystem::current_path(previous);
    std::filesystem::remove(loaded);
    EXPECT_FALSE(group.has_value());
}

// Exposes the reader's own look-up of a text value, to give it a block made here.
class BlockTextReader : public Win32VersionReader {
  public:
    using Win32VersionReader::QueryText;
};

// VerQueryValueA tells a value's length; a value stored without its terminating NUL ends there,
// not at the next NUL of the bytes after it.
TEST(Win32InspectorTest, VersionTextEndsWhereItsLengthSays) {
    Bytes block = EncodeBlock(
        {StringFileInfo("040904E4", {{"ProductName", u"EditorXYZ"}, {"Comments", u"Tail"}})},
        false);
    const size_t node = NodeOffset(block, "ProductName", false);
    block[node + 2] = 6;
    block[node + 3] = 0;
    block.resize(block.size() + 64, 0);
    BlockTextReader reader;
    std::string text;
    ASSERT_TRUE(reader.QueryText(block, "\\StringFileInfo\\040904E4\\ProductName", text));
    EXPECT_EQ(text, "Editor");
    ASSERT_TRUE(reader.QueryText(block, "\\StringFileInfo\\040904E4\\Comments", text));
    EXPECT_EQ(text, "Tail");
}

}  // namespace
