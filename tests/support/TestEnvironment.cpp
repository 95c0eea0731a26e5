/*
 * Gives each test process one scratch folder that serves as the program directory. The store and
 * trace paths the tests read and remove are derived from it. The trace is read as raw bytes, split
 * into lines with any carriage return dropped, and filtered into non-empty records. main
 * initialises Google Mock and points the program directory at the scratch folder before any test
 * runs, so the code under test writes its store and trace there.
 */
#include "TestEnvironment.h"

#include "ScratchFolder.h"
#include "vxshared/Identity.h"

#include <gmock/gmock.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace {

ScratchFolder& ProcessFolder() {
    // A function-local static, so one folder serves the whole process from its first use until
    // exit.
    static ScratchFolder folder;
    return folder;
}

}  // namespace

const std::string& TestProgramDirectory() {
    static const std::string directory = ProcessFolder().WithSeparator();
    return directory;
}

std::string TestStorePath() {
    return TestProgramDirectory() + "vx.db";
}

Store TestStore() {
    return Store{TestStorePath()};
}

std::string TraceFileBytes() {
    // A file that is not there leaves the stream unopened, and the iterators then yield nothing,
    // so the result is "".
    std::ifstream file(TestProgramDirectory() + "VXTrace.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<std::string> TraceLines() {
    std::vector<std::string> lines;
    std::istringstream bytes(TraceFileBytes());
    for (std::string line; std::getline(bytes, line);) {
        // Strips the \r of a CRLF line end, so "a\r\nb" gives "a" and "b".
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> TraceRecords() {
    std::vector<std::string> records;
    for (std::string& line : TraceLines()) {
        if (!line.empty()) {
            records.push_back(std::move(line));
        }
    }
    return records;
}

std::string StoreTableNames(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT group_concat(name) FROM sqlite_master WHERE type='table';", -1,
                       &query, nullptr);
    std::string names;
    // group_concat gives NULL when the store has no table, and that case leaves names as "".
    if (sqlite3_step(query) == SQLITE_ROW && sqlite3_column_text(query, 0)) {
        names = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    }
    sqlite3_finalize(query);
    sqlite3_close(db);
    return names;
}

void RemoveStoreAndTrace() {
    // Failures such as a file that does not exist are reported here instead of being thrown.
    std::error_code ignored;
    std::filesystem::remove(TestStorePath(), ignored);
    std::filesystem::remove(TestProgramDirectory() + "VXTrace.txt", ignored);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    // Must come before RUN_ALL_TESTS, so that every test sees the scratch folder as the program
    // directory.
    SetProgramDirectoryForTesting(TestProgramDirectory());
    return RUN_ALL_TESTS();
}
