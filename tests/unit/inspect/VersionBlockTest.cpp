// The version-block walk on narrow and wide blocks made in memory, whole and damaged.
#include "VersionBlockBuilder.h"
#include "VXQuery/inspect/VersionBlock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Walks from the root through StringFileInfo and table 040904e4 to ProductName.
const char* const ProductPath = "\\StringFileInfo\\040904e4\\ProductName";

// One table keyed 040904e4 holding three strings, the last empty, then VarFileInfo with one
// translation. The root carries the default 52-byte fixed info.
Bytes Sample(bool wide) {
    return EncodeBlock({StringFileInfo("040904e4", {{"ProductName", u"Product"},
                                                    {"FileDescription", u"Describes"},
                                                    {"Empty", u""}}),
                        VarFileInfo({0x04B00409})},
                       wide);
}

// Every case runs on a narrow and on a wide block.
class VersionBlockTest : public ::testing::TestWithParam<bool> {
  protected:
    bool Wide() const { return GetParam(); }
};

// Runs every TEST_P twice, named Narrow for false and Wide for true.
INSTANTIATE_TEST_SUITE_P(Layouts, VersionBlockTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Wide" : "Narrow"; });

// The root key compares without case, but a longer key is not accepted. No bytes at all is not
// wide.
TEST_P(VersionBlockTest, LayoutIsToldByTheRootKey) {
    EXPECT_EQ(IsWideVersionBlock(Sample(Wide())), Wide());
    EXPECT_EQ(IsWideVersionBlock(EncodeBlock({}, Wide(), "vs_version_info")), Wide());
    EXPECT_FALSE(IsWideVersionBlock(EncodeBlock({}, Wide(), "VS_VERSION_INFORMATION")));
    EXPECT_FALSE(IsWideVersionBlock(Bytes()));
}

TEST_P(VersionBlockTest, FallbackKeyIsTheFirstStringTablesKey) {
    const VersionNode strings = StringFileInfo("040904e4", {{"ProductName", u"P"}});
    const VersionNode translation = VarFileInfo({0x04B00409});
    struct Case {
        const char* what;
        Bytes block;
        std::string key;
    };
    // A key comes only from a StringFileInfo that is the root's first child. Keys match in any
    // case, keys longer than 8 characters are cut to 8, and fixed info of odd length or none at
    // all does not hide the table.
    const Case cases[] = {
        {"string tables first", EncodeBlock({strings, translation}, Wide()), "040904e4"},
        {"VarFileInfo first", EncodeBlock({translation, strings}, Wide()), ""},
        {"no children", EncodeBlock({}, Wide()), ""},
        {"keys in another case",
         EncodeBlock({VersionNode{"stringFILEinfo", true, u"", {}, strings.children}}, Wide(),
                     "Vs_Version_Info"),
         "040904e4"},
        {"key cut to 8 characters", EncodeBlock({StringFileInfo("040904e4ff", {})}, Wide()),
         "040904e4"},
        {"short key", EncodeBlock({StringFileInfo("0409", {})}, Wide()), "0409"},
        {"fixed info of odd length", EncodeBlock({strings}, Wide(), "VS_VERSION_INFO", 6),
         "040904e4"},
        {"no fixed info", EncodeBlock({strings}, Wide(), "VS_VERSION_INFO", 0), "040904e4"},
        {"three bytes", Bytes{1, 2, 3}, ""},
        {"nothing", Bytes(), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FallbackTableKey(c.block), c.key) << c.what;
    }
}

TEST_P(VersionBlockTest, QueriesWalkTheNodesByKey) {
    const Bytes block = Sample(Wide());
    struct Case {
        const char* path;
        bool found;
        std::string text;
    };
    // Matching ignores case, a missing leading backslash, doubled separators and a trailing
    // separator. A key must match whole, not as a prefix, and a string is found only through its
    // own table.
    const Case cases[] = {
        {ProductPath, true, "Product"},
        {"\\StringFileInfo\\040904e4\\FileDescription", true, "Describes"},
        {"\\stringfileinfo\\040904E4\\productNAME", true, "Product"},
        {"StringFileInfo\\\\040904e4\\ProductName\\", true, "Product"},
        {"\\StringFileInfo\\040904e4\\Empty", true, ""},
        {"\\StringFileInfo\\040904e4\\Missing", false, ""},
        {"\\StringFileInfo\\040904b0\\ProductName", false, ""},
        {"\\StringFileInfo\\040904e4\\Product", false, ""},
        {"\\StringFileInfo\\040904e4\\ProductNameX", false, ""},
        {"\\VarFileInfo\\ProductName", false, ""},
    };
    for (const Case& c : cases) {
        // "untouched" shows that a failed query leaves its output alone.
        std::string text = "untouched";
        EXPECT_EQ(QueryBlockText(block, c.path, text), c.found) << c.path;
        EXPECT_EQ(text, c.found ? c.text : "untouched") << c.path;
    }
    std::string bytes;
    EXPECT_TRUE(QueryBlockBytes(block, "\\VarFileInfo\\Translation", bytes));
    EXPECT_EQ(bytes, std::string("\x09\x04\xB0\x04", 4));
    // The path "\" alone names the root, whose value is the 52-byte fixed info starting with its
    // signature.
    EXPECT_TRUE(QueryBlockBytes(block, "\\", bytes));
    EXPECT_EQ(bytes.size(), 52u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xBD\x04\xEF\xFE", 4));
}

TEST_P(VersionBlockTest, DamagedBlocksAnswerNothingOrWhatTheyStillHold) {
    const Bytes block = Sample(Wide());
    // Walks every cut from 0 bytes up to one byte short of the block. A key is then absent or the
    // right one. A text that is found must be a leading part of "Product", since the cut may fall
    // inside the value. The bytes query only has to run; its result is not checked.
    for (size_t length = 0; length < block.size(); ++length) {
        const Bytes prefix(block.begin(), block.begin() + length);
        const std::string key = FallbackTableKey(prefix);
        EXPECT_TRUE(key.empty() || key == "040904e4") << length;
        std::string text;
        if (QueryBlockText(prefix, ProductPath, text)) {
            EXPECT_EQ(std::string("Product").compare(0, text.size(), text), 0) << length;
        }
        std::string bytes;
        QueryBlockBytes(prefix, "\\VarFileInfo\\Translation", bytes);
    }
}

TEST_P(VersionBlockTest, NodeLengthsAreCutToTheirParents) {
    Bytes longChild = Sample(Wide());
    // The first two bytes at the node's offset are its length.
    const size_t product = NodeOffset(longChild, "ProductName", Wide());
    // A length of 0xFFFF reaches far past the table, but it is cut to the parent's end, so the
    // value is still read.
    longChild[product] = 0xFF;
    longChild[product + 1] = 0xFF;
    std::string text;
    EXPECT_TRUE(QueryBlockText(longChild, ProductPath, text));
    EXPECT_EQ(text, "Product");

    Bytes emptyChild = Sample(Wide());
    const size_t strings = NodeOffset(emptyChild, "StringFileInfo", Wide());
    // A zero length leaves StringFileInfo holding nothing. The test expects the VarFileInfo after
    // it to be unreachable as well.
    emptyChild[strings] = 0;
    emptyChild[strings + 1] = 0;
    EXPECT_FALSE(QueryBlockText(emptyChild, ProductPath, text));
    EXPECT_FALSE(QueryBlockBytes(emptyChild, "\\VarFileInfo\\Translation", text));
}

// Each UTF-16 unit is narrowed on its own. U+00E9 fits in a byte and stays 0xE9, while U+20AC does
// not and becomes "?". The binary-typed Raw node read as text gives only "A".
TEST(WideVersionBlockTest, TextIsNarrowedCharacterByCharacter) {
    const Bytes block =
        EncodeBlock({StringFileInfo("040904b0", {{"Latin", u"caf\u00e9"}, {"Other", u"\u20ac 5"}}),
                     VersionNode{"Raw", false, u"", {'A', 0, 'B', 0}, {}}},
                    true);
    std::string text;
    EXPECT_TRUE(QueryBlockText(block, "\\StringFileInfo\\040904b0\\Latin", text));
    EXPECT_EQ(text, "caf\xE9");
    EXPECT_TRUE(QueryBlockText(block, "\\StringFileInfo\\040904b0\\Other", text));
    EXPECT_EQ(text, "? 5");
    EXPECT_TRUE(QueryBlockText(block, "\\Raw", text));
    EXPECT_EQ(text, "A");
}

}  // namespace
