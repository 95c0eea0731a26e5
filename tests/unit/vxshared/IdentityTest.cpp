#include "vxshared/Identity.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The directory keeps its final separator, so "C:\\viewer.exe" gives "C:\\". A bare name and an
// empty path both give "".
TEST(Identity, DirectoryOfPathKeepsTheLastSeparator) {
    struct Case {
        std::string path;
        char separator;
        std::string expected;
    };
    const Case cases[] = {
        {"C:\\tools\\viewer.exe", '\\', "C:\\tools\\"},
        {"viewer.exe", '\\', ""},
        {"", '\\', ""},
        {"C:\\viewer.exe", '\\', "C:\\"},
        {"/opt/vexlog/viewer", '/', "/opt/vexlog/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DirectoryOfPath(c.path, c.separator), c.expected) << c.path;
    }
}

TEST(Identity, OwnExecutableIsFound) {
    const std::filesystem::path path = ExecutablePathOfProcess(CurrentProcessId());
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    // The found path must name this test binary, not merely some existing file.
    EXPECT_NE(path.u8string().find("unit_vxshared"), std::string::npos) << path;
    using Letter = std::filesystem::path::value_type;
    // native() is wide on Windows, so the separator is cast to the path's own character type
    // before the search.
    const auto directory = DirectoryOfPath(path.native(), static_cast<Letter>(PathSeparator));
    ASSERT_FALSE(directory.empty());
    EXPECT_EQ(directory.back(), static_cast<Letter>(PathSeparator));
}

TEST(Identity, AccountNameIsDomainBackslashUser) {
    std::string name;
    UserOfProcess(CurrentProcess(), name);
    const auto slash = name.find('\\');
    ASSERT_NE(slash, std::string::npos) << name;
    // There is exactly one backslash, with text on both sides of it.
    EXPECT_GT(slash, 0u) << name;
    EXPECT_LT(slash + 1, name.size()) << name;
    EXPECT_EQ(name.find('\\', slash + 1), std::string::npos) << name;
}

#ifdef _WIN32
TEST(Identity, FailedAccountLookUpLeavesTheNameAlone) {
    std::string name = "unchanged";
    // A null process makes the account look-up fail.
    UserOfProcess(nullptr, name);
    EXPECT_EQ(name, "unchanged");
}
#endif

}  // namespace
