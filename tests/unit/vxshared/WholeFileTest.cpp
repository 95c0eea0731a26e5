// A file written whole: under its own name in any language, beside files it never touches, and
// nothing left behind by a failure at any step.
#include "support/ScratchFolder.h"
#include "vxshared/WholeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Names the ANSI code pages hold only in part: ’ and € in Western Europe's, the Cyrillic and
// Japanese letters each in their own.
const char* const Names[] = {
    "runs.csv",
    u8"Runs O\u2019Brien.csv",
    u8"Runs \u20ac.json",
    u8"\u0416\u0443\u0440\u043d\u0430\u043b.csv",
    u8"\u5b9f\u884c\u306e\u8a18\u9332.csv",
};

// The names in the folder, in UTF-8, sorted.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().u8string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string FileBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void PutFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string WriteText(const fs::path& path, const std::string& text) {
    return WriteWholeFile(path, [&](std::ostream& file) { file << text; });
}

TEST(WholeFile, EachNameIsWrittenUnderItsOwnName) {
    for (const char* name : Names) {
        SCOPED_TRACE(name);
        ScratchFolder folder;
        const fs::path path = folder.Path() / fs::u8path(name);
        const std::string bytes = "id,path\r\n1," + std::string(200000, 'x') + "\r\n";
        EXPECT_EQ(WriteText(path, bytes), "");
        EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{name});
        EXPECT_EQ(FileBytes(path), bytes);
    }
}

// A name's ".part" and ".1.part" may be the user's own files: they stay as they were, and the
// file the user chose to replace is replaced.
TEST(WholeFile, FilesBesideTheNameAreNeverTouched) {
    for (const char* name : Names) {
        SCOPED_TRACE(name);
        ScratchFolder folder;
        const fs::path path = folder.Path() / fs::u8path(name);
        const std::vector<std::string> theirs = {std::string(name) + ".1.part",
                                                 std::string(name) + ".part"};
        for (const std::string& other : theirs) {
            PutFile(folder.Path() / fs::u8path(other), "mine");
        }
        PutFile(path, "old");
        EXPECT_EQ(WriteText(path, "new"), "");
        EXPECT_EQ(FileBytes(path), "new");
        for (const std::string& other : theirs) {
            EXPECT_EQ(FileBytes(folder.Path() / fs::u8path(other)), "mine") << other;
        }
        std::vector<std::string> expected = theirs;
        expected.push_back(name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(NamesIn(folder.Path()), expected);
    }
}

TEST(WholeFile, AFailureIsTheSystemsTextAndLeavesNoFile) {
    const struct {
        const char* what;
        bool folderAtName;
        const char* name;
    } cases[] = {
        {"a folder that does not exist", false, u8"missing/\u5b9f\u884c.csv"},
        {"a folder at the name", true, u8"\u0416\u0443\u0440\u043d\u0430\u043b.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const fs::path path = folder.Path() / fs::u8path(c.name);
        if (c.folderAtName) {
            fs::create_directory(path);
        }
        const std::string failure = WriteText(path, "runs");
        EXPECT_NE(failure, "");
        EXPECT_EQ(failure.find_first_of("\r\n"), std::string::npos) << failure;
        EXPECT_EQ(NamesIn(folder.Path()).size(), c.folderAtName ? 1u : 0u);
        EXPECT_EQ(fs::is_directory(path), c.folderAtName);
    }

    ScratchFolder folder;
    const auto failing = [](std::ostream& file) {
        file << std::string(100000, 'x');
        throw std::runtime_error("out of memory");
    };
    EXPECT_THROW(WriteWholeFile(folder.Path() / fs::u8path(Names[1]), failing), std::runtime_error);
    EXPECT_TRUE(NamesIn(folder.Path()).empty()) << "a write cut short by an exception";
}

}  // namespace
