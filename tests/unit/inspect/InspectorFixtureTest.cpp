// One table of expected answers on the fixture executables, checked for the platform's inspector
// and, where the platform has its own, for our PE reader beside it.
#include "IconProbe.h"
#include "fixtures/FixtureFiles.h"
#include "support/TestEnvironment.h"
#include "VXQuery/inspect/PeFileInspector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The exact texts BinaryKindText must return for the 64- and 32-bit fixtures.
const char* const Kind64 = "64 bit executable";
const char* const Kind32 = "32 bit executable";

// Centre pixel colours as IconSummary holds them, 0xRRGGBB.
constexpr uint32_t Red = 0xFF0000;
constexpr uint32_t Green = 0x00FF00;
constexpr uint32_t Blue = 0x0000FF;

// The answers every inspector must give; a null text means "not found, left as it was".
struct Expected {
    const char* fixture;
    IconSummary icon;
    const char* product;
    const char* description;
    const char* kind;
    size_t reports;  // trace records written while the icon is looked for
};

// Every inspector checks these rows in order. brokenimage expects one record and still an icon.
// emptyproduct expects an empty product, a found value distinct from the untouched "unchanged".
// The two complete fixtures differ only in their kind.
const Expected Table[] = {
    {"only16.exe", NoIcon, nullptr, nullptr, Kind64, 0},
    {"only48.exe", NoIcon, nullptr, nullptr, Kind64, 0},
    {"only256.exe", NoIcon, nullptr, nullptr, Kind64, 0},
    {"lowdepths.exe", NoIcon, nullptr, nullptr, Kind64, 0},
    {"depths.exe", {32, 32, Blue}, nullptr, nullptr, Kind64, 0},
    {"wide.exe", {48, 32, Green}, nullptr, nullptr, Kind64, 0},
    {"several.exe", {32, 32, Red}, nullptr, nullptr, Kind64, 0},
    {"twogroups.exe", {32, 32, Red}, nullptr, nullptr, Kind64, 0},
    {"numberedgroups.exe", {32, 32, Green}, nullptr, nullptr, Kind64, 0},
    {"brokenimage.exe", {32, 32, Green}, nullptr, nullptr, Kind64, 1},
    {"missingimage.exe", NoIcon, nullptr, nullptr, Kind64, 0},
    {"version.exe", NoIcon, "Vexlog Fixture", "Matching string table", Kind64, 0},
    {"fallback.exe", NoIcon, "Fallback Product", "Found under the first table's key", Kind64, 0},
    {"notranslation.exe", NoIcon, nullptr, nullptr, Kind64, 0},
    {"varfirst.exe", NoIcon, "Translated Product", "VarFileInfo comes first", Kind64, 0},
    {"varfirstmismatch.exe", NoIcon, nullptr, nullptr, Kind64, 0},
    {"emptyproduct.exe", NoIcon, "", "Description beside an empty product", Kind64, 0},
    {"descriptiononly.exe", NoIcon, nullptr, "Description without a product", Kind64, 0},
    {"complete64.exe", {32, 32, Red}, "Complete Fixture", "Icons and version together", Kind64, 0},
    {"complete32.exe", {32, 32, Red}, "Complete Fixture", "Icons and version together", Kind32, 0},
    {"noresources.exe", NoIcon, nullptr, nullptr, Kind64, 0},
};

// One inspector under test: how to reach it, and how to read its icon handles, since each
// inspector's handles have their own form.
struct InspectorUnderTest {
    const char* name;
    ExecutableInspector& (*inspector)();
    IconSummary (*summary)(IconHandle);
};

void PrintTo(const InspectorUnderTest& tested, std::ostream* out) {
    *out << tested.name;
}

// A single PeFileInspector, built on first use and shared by every test that reaches it.
ExecutableInspector& OwnReader() {
    static PeFileInspector inspector;
    return inspector;
}

// The platform's inspector, and ours beside it where the platform has its own.
std::vector<InspectorUnderTest> InspectorsUnderTest() {
    std::vector<InspectorUnderTest> inspectors = {
        {"Platform", PlatformInspector, SummaryOfPlatformIcon}};
    // Where the platform inspector is itself a PeFileInspector, adding ours would run the same
    // reader twice, so only one entry is kept.
    if (!dynamic_cast<PeFileInspector*>(&PlatformInspector())) {
        inspectors.push_back({"OwnReader", OwnReader, SummaryOfRecord});
    }
    return inspectors;
}

// Each test runs once per entry of InspectorsUnderTest, named after the entry.
class InspectorFixtureTest : public ::testing::TestWithParam<InspectorUnderTest> {
  protected:
    // Starts every test with no store and no trace, so trace counts belong to that test alone.
    void SetUp() override { RemoveStoreAndTrace(); }

    ExecutableInspector& Inspector() const { return GetParam().inspector(); }
    IconSummary IconOf(const std::string& path) const {
        // The handle is read by the summary that matches the inspector that made it.
        return GetParam().summary(Inspector().IconOf(path));
    }
    // A file without a readable version block leaves both texts as the caller passed them.
    void ExpectTextsUntouched(const std::string& path) const {
        std::string product = "unchanged";
        std::string description = "unchanged";
        Inspector().ReadProductAndDescription(path, product, description);
        EXPECT_EQ(product, "unchanged");
        EXPECT_EQ(description, "unchanged");
    }
};

INSTANTIATE_TEST_SUITE_P(Inspectors, InspectorFixtureTest,
                         ::testing::ValuesIn(InspectorsUnderTest()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(InspectorFixtureTest, AnswersOnEveryFixture) {
    for (const Expected& row : Table) {
        SCOPED_TRACE(row.fixture);
        const std::string path = FixturePath(row.fixture);
        // Cleared again for each row, so row.reports counts only the records written for this
        // fixture.
        RemoveStoreAndTrace();
        EXPECT_TRUE(Inspector().Exists(path));
        EXPECT_EQ(IconOf(path), row.icon);
        std::string product = "unchanged";
        std::string description = "unchanged";
        Inspector().ReadProductAndDescription(path, product, description);
        // A null expectation means the inspector must leave the caller's text as it was passed.
        EXPECT_EQ(product, row.product ? row.product : "unchanged");
        EXPECT_EQ(description, row.description ? row.description : "unchanged");
        EXPECT_EQ(Inspector().BinaryKindText(path), row.kind);
        EXPECT_EQ(TraceRecords().size(), row.reports);
    }
}

// The broken image's failure is recorded under Draw, and the icon still comes out green.
TEST_P(InspectorFixtureTest, ImageThatDoesNotConvertIsReportedFromDraw) {
    EXPECT_EQ(IconOf(FixturePath("brokenimage.exe")), (IconSummary{32, 32, Green}));
    EXPECT_THAT(TraceRecords(), ElementsAre(HasSubstr(" Draw Extracting Icon failed ")));
}

TEST_P(InspectorFixtureTest, NonExecutablesAndMissingFilesGiveNothing) {
    for (const char* name : {"notanexe.exe", "missing.exe"}) {
        SCOPED_TRACE(name);
        const std::string path = FixturePath(name);
        // notanexe.exe exists on disk but is not an executable, and missing.exe does not exist.
        // Neither gives an icon, texts or a kind, and neither writes a trace.
        EXPECT_EQ(Inspector().Exists(path), name == std::string("notanexe.exe"));
        EXPECT_EQ(IconOf(path), NoIcon);
        ExpectTextsUntouched(path);
        EXPECT_EQ(Inspector().BinaryKindText(path), "");
    }
    EXPECT_THAT(TraceFileBytes(), IsEmpty());
}

TEST_P(InspectorFixtureTest, TruncatedCopiesGiveNoIconAndNoTexts) {
    for (const Expected& row : Table) {
        SCOPED_TRACE(row.fixture);
        const std::string path = TruncatedCopy(row.fixture);
        EXPECT_TRUE(Inspector().Exists(path));
        EXPECT_EQ(IconOf(path), NoIcon);
        ExpectTextsUntouched(path);
        // Truncation takes away the resources but keeps the headers, so the kind is still read
        // while the icon and texts are not.
        EXPECT_EQ(Inspector().BinaryKindText(path), row.kind) << "the headers survive the cut";
    }
    EXPECT_THAT(TraceFileBytes(), IsEmpty());
}

TEST(OwnReaderTest, GroupImagesAreTheIconFilesImagesInOrder) {
    struct Case {
        const char* fixture;
        const char* ico;
    };
    const Case cases[] = {
        {"several.exe", "several.ico"}, {"complete32.exe", "several.ico"},
        {"depths.exe", "depths.ico"},   {"only256.exe", "only256.ico"},
        {"twogroups.exe", "red.ico"},   {"numberedgroups.exe", "green.ico"},
    };
    for (const Case& c : cases) {
        // Reads the group's images straight from the fixture, without choosing or converting any.
        const std::optional<IconGroup> group = ReadIconGroup(FixturePath(c.fixture));
        ASSERT_TRUE(group) << c.fixture;
        std::vector<Bytes> bits;
        for (const IconImage& image : *group) {
            bits.push_back(image.bits);
        }
        // The group's image bytes must equal the .ico file's images in count and order;
        // complete32.exe carries the same images as several.exe.
        EXPECT_EQ(bits, IcoImages(c.ico)) << c.fixture;
        EXPECT_FALSE(bits.empty()) << c.fixture;
    }
    // A group whose image is missing, and a file without resources, give no group at all.
    EXPECT_FALSE(ReadIconGroup(FixturePath("missingimage.exe")));
    EXPECT_FALSE(ReadIconGroup(FixturePath("noresources.exe")));
}

}  // namespace
