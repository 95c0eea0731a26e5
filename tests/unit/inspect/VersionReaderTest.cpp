// The order in which the version reader looks for a string: under the translation, then under
// the first table's key.
#include "VersionBlockBuilder.h"
#include "VXQuery/inspect/VersionReader.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A reader whose "file" is a block held in memory, looked up with the block walk.
class MemoryVersionReader : public VersionReader {
  public:
    explicit MemoryVersionReader(std::optional<Bytes> stored) : stored(std::move(stored)) {}
    void Store(std::optional<Bytes> block) { stored = std::move(block); }

  protected:
    // Resets block even when nothing is stored, so a failed Load cannot leave an earlier block
    // behind. ReloadingForgetsThePreviousBlock depends on this.
    bool LoadBlock(const std::string&, VersionBlock& block) override {
        block = stored.value_or(VersionBlock());
        return stored.has_value();
    }
    // Both queries hand off to the block walk that VersionBlockTest covers. These tests therefore
    // check only the order in which VersionReader asks.
    bool QueryBytes(const VersionBlock& block, const std::string& path,
                    std::string& bytes) const override {
        return QueryBlockBytes(block, path, bytes);
    }
    bool QueryText(const VersionBlock& block, const std::string& path,
                   std::string& text) const override {
        return QueryBlockText(block, path, text);
    }

  private:
    std::optional<Bytes> stored;
};

const std::vector<std::pair<std::string, std::u16string>> BothStrings = {
    {"ProductName", u"Product"}, {"FileDescription", u"Description"}};
// Language 0409 in the low half and 04b0 or 04e4 in the high half. Each maps to one of the table
// keys built below.
const uint32_t English1200 = 0x04B00409;  // 0409 04b0
const uint32_t English1252 = 0x04E40409;  // 0409 04e4

TEST(VersionReaderTest, ProductAndDescriptionByTranslationThenByFallbackKey) {
    struct Case {
        const char* what;
        std::optional<Bytes> block;
        const char* product;  // null: left as it was
        const char* description;
    };
    // The first translation's table is tried first, then the fallback key. The fallback exists
    // only when StringFileInfo is the root's first child. With no VarFileInfo, nothing is read
    // even though the table would match. In "only the first translation", 040904e4 has no table,
    // so the fallback 040904b0 finds both strings.
    const Case cases[] = {
        {"translation matches the table",
         EncodeBlock({StringFileInfo("040904b0", BothStrings), VarFileInfo({English1200})}, true),
         "Product", "Description"},
        {"table keyed otherwise: the fall-back key",
         EncodeBlock({StringFileInfo("040904e4", BothStrings), VarFileInfo({English1200})}, true),
         "Product", "Description"},
        {"no translation: nothing, though the table holds both",
         EncodeBlock({StringFileInfo("040904b0", BothStrings)}, true), nullptr, nullptr},
        {"VarFileInfo first, table matching",
         EncodeBlock({VarFileInfo({English1200}), StringFileInfo("040904b0", BothStrings)}, true),
         "Product", "Description"},
        {"VarFileInfo first, table keyed otherwise: no fall-back key",
         EncodeBlock({VarFileInfo({English1200}), StringFileInfo("040904e4", BothStrings)}, true),
         nullptr, nullptr},
        {"empty product is found",
         EncodeBlock({StringFileInfo("040904b0", {{"ProductName", u""}, {"FileDescription", u"D"}}),
                      VarFileInfo({English1200})},
                     true),
         "", "D"},
        {"description without product",
         EncodeBlock(
             {StringFileInfo("040904b0", {{"FileDescription", u"D"}}), VarFileInfo({English1200})},
             true),
         nullptr, "D"},
        {"only the first translation is asked",
         EncodeBlock(
             {StringFileInfo("040904b0", BothStrings), VarFileInfo({English1252, English1200})},
             true),
         "Product", "Description"},
        {"narrow block",
         EncodeBlock({StringFileInfo("040904e4", BothStrings), VarFileInfo({English1200})}, false),
         "Product", "Description"},
        {"no block", std::nullopt, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // A new reader for each case, so no block carries over. Both outputs start as "unchanged"
        // to show which ones the reader left alone.
        MemoryVersionReader reader(c.block);
        std::string product = "unchanged";
        std::string description = "unchanged";
        ReadProductAndDescription(reader, "any.exe", product, description);
        EXPECT_EQ(product, c.product ? c.product : "unchanged") << c.what;
        EXPECT_EQ(description, c.description ? c.description : "unchanged") << c.what;
    }
}

// The index picks a translation item. 0 is 040904e4, which has no table, and VarFileInfo comes
// first here, so no fallback key helps. 1 is 040904b0, which matches. 2 is past both items.
TEST(VersionReaderTest, TranslationIndexSelectsTheItem) {
    MemoryVersionReader reader(EncodeBlock(
        {VarFileInfo({English1252, English1200}), StringFileInfo("040904b0", BothStrings)}, true));
    ASSERT_TRUE(reader.Load("any.exe"));
    std::string value;
    EXPECT_FALSE(reader.QueryString("ProductName", 0, value));
    EXPECT_TRUE(reader.QueryString("ProductName", 1, value));
    EXPECT_EQ(value, "Product");
    EXPECT_FALSE(reader.QueryString("ProductName", 2, value));
}

TEST(VersionReaderTest, ReloadingForgetsThePreviousBlock) {
    MemoryVersionReader reader(
        EncodeBlock({StringFileInfo("040904b0", BothStrings), VarFileInfo({English1200})}, true));
    std::string value;
    ASSERT_TRUE(reader.Load("first.exe"));
    ASSERT_TRUE(reader.QueryString("ProductName", 0, value));
    // With nothing stored, the next Load fails, and the query after it must not find the first
    // block's strings.
    reader.Store(std::nullopt);
    EXPECT_FALSE(reader.Load("second.exe"));
    EXPECT_FALSE(reader.QueryString("ProductName", 0, value));
}

}  // namespace
