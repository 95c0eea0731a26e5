/*
 * Tests the trace writers. WriteTrace and WriteSqlError append one line per record, "stamp line
 * module message", to VXTrace.txt in the program directory. The clock and the program directory
 * are swapped in through testing seams, which each test restores. Records from two threads must
 * not mix, and a folder that cannot be written or a failing clock must not throw. LimitedTrace
 * writes an operation's first records and then a single count of the ones it left out.
 */
#include "support/TestEnvironment.h"
#include "support/ScratchFolder.h"
#include "vxshared/Identity.h"
#include "vxshared/LimitedTrace.h"
#include "vxshared/TimeText.h"
#include "vxshared/TraceLog.h"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

// A fixed time makes every stamp the predictable "2013-Apr-29 14:05:09".
Time FixedClock() {
    return boost::posix_time::time_from_string("2013-04-29 14:05:09");
}

// Throws like a failed conversion of calendar time to local time.
Time FailingClock() {
    throw std::runtime_error("could not convert calendar time to local time");
}

// The trace file is written in text mode: on Windows each "\n" reaches the file as CR LF.
std::string WithPlatformLineEnds(const std::string& text) {
#ifdef _WIN32
    return std::regex_replace(text, std::regex("\n"), "\r\n");
#else
    return text;
#endif
}

// Each test starts with an empty trace file and the fixed clock, and puts both seams back.
class TraceLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RemoveStoreAndTrace();
        // TearDown passes nullptr to put the real clock back.
        SetLocalClockForTesting(FixedClock);
    }
    void TearDown() override {
        SetLocalClockForTesting(nullptr);
        SetProgramDirectoryForTesting(TestProgramDirectory());
    }
};

TEST_F(TraceLogTest, RecordLayout) {
    struct Case {
        std::string message;
        int line;
        std::string module;
        std::string expected;
    };
    // The message is written as given: an empty one leaves a trailing space, and a message ending
    // in CR LF still gets its own newline after it.
    const Case cases[] = {
        {"no such table: Process", 120, "VXQuery",
         "2013-Apr-29 14:05:09 120 VXQuery no such table: Process\n"},
        {"", 7, "Draw", "2013-Apr-29 14:05:09 7 Draw \n"},
        {"Invalid ProcessID", -42, "VXQuery",
         "2013-Apr-29 14:05:09 -42 VXQuery Invalid ProcessID\n"},
        {"Access is denied.\r\n", 3, "Control",
         "2013-Apr-29 14:05:09 3 Control Access is denied.\r\n\n"},
        {"two words", 0, "View Events", "2013-Apr-29 14:05:09 0 View Events two words\n"},
    };
    for (const Case& c : cases) {
        // Emptied before each case, so the file holds only that case's record.
        RemoveStoreAndTrace();
        WriteTrace(c.message, c.line, c.module);
        EXPECT_EQ(TraceFileBytes(), WithPlatformLineEnds(c.expected)) << c.message;
    }
}

TEST_F(TraceLogTest, RecordsAreAppended) {
    WriteTrace("first", 1, "vxshared");
    WriteSqlError("second", 2, "dursum");
    // A null message still writes the record, with empty message text.
    WriteSqlError(nullptr, 3, "dursum");
    EXPECT_EQ(TraceLines(), (std::vector<std::string>{"2013-Apr-29 14:05:09 1 vxshared first",
                                                      "2013-Apr-29 14:05:09 2 dursum second",
                                                      "2013-Apr-29 14:05:09 3 dursum "}));
}

TEST_F(TraceLogTest, ThreadsNeverInterleaveWithinARecord) {
    const int perThread = 400;
    // Two threads write 400 records each at once.
    auto writer = [&](const std::string& module) {
        for (int i = 0; i < perThread; ++i) {
            WriteTrace("record " + std::to_string(i) + " of a fairly long message body", i, module);
        }
    };
    std::thread first(writer, "first");
    std::thread second(writer, "second");
    first.join();
    second.join();

    const std::regex whole(
        "2013-Apr-29 14:05:09 (\\d+) (first|second) record (\\d+) of a fairly long message body");
    std::set<std::string> seen;
    for (const std::string& line : TraceLines()) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, whole)) << line;
        // A line number that matches its message's number shows the record was not cut and joined
        // to another.
        EXPECT_EQ(match[1], match[3]);
        seen.insert(match[2].str() + match[1].str());
    }
    // All 800 thread-and-number pairs were seen, so no record was lost or merged.
    EXPECT_EQ(seen.size(), 2u * perThread);
}

TEST_F(TraceLogTest, UnwritableFolderLosesTheRecordSilently) {
    // A program directory that names a file can hold no trace file, even for root.
    const std::string blocker = TestProgramDirectory() + "not-a-folder";
    // A file stands where the program directory should be a folder.
    std::ofstream(blocker) << "x";
    SetProgramDirectoryForTesting(blocker + PathSeparator);
    // Writing fails quietly, without an exception and without any trace file.
    EXPECT_NO_THROW(WriteTrace("lost", 1, "vxshared"));
    EXPECT_FALSE(std::filesystem::exists(blocker + PathSeparator + "VXTrace.txt"));
}

TEST_F(TraceLogTest, WithoutProgramDirectoryTheFileLandsInTheWorkingDirectory) {
    ScratchFolder working;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(working.Path());
    // With an empty program directory the file name stands alone, so it resolves against the
    // current folder.
    SetProgramDirectoryForTesting("");
    WriteTrace("here", 5, "vxshared");
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::exists(working.Path() / "VXTrace.txt"));
}

// A program in a folder whose name the ANSI code page cannot hold still keeps its records there,
// byte for byte as anywhere else.
TEST_F(TraceLogTest, AProgramFolderNamedInAnyLanguageHoldsTheTrace) {
    const char* const folders[] = {
        u8"O\u2019Brien",
        u8"Preis \u20ac",
        u8"\u0416\u0443\u0440\u043d\u0430\u043b",
        u8"\u8a18\u9332",
    };
    ScratchFolder scratch;
    for (const char* name : folders) {
        SCOPED_TRACE(name);
        const std::filesystem::path folder = scratch.Path() / std::filesystem::u8path(name);
        std::filesystem::create_directory(folder);
        // Appending "" gives the folder path its trailing separator.
        SetProgramDirectoryForTesting(folder / "");
        WriteTrace("Access is denied.\r\n", 3, "Control");
        WriteTrace("second", 4, "VXQuery");
        std::ifstream file(folder / "VXTrace.txt", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes,
                  WithPlatformLineEnds("2013-Apr-29 14:05:09 3 Control Access is denied.\r\n\n"
                                       "2013-Apr-29 14:05:09 4 VXQuery second\n"));
    }
}

TEST_F(TraceLogTest, LocalTimeFailureKeepsTheRecordWithAnUnsetStamp) {
    SetLocalClockForTesting(FailingClock);
    EXPECT_NO_THROW(WriteTrace("still here", 9, "vxshared"));
    // The stamp takes the unset form, and the rest of the record is kept.
    EXPECT_EQ(TraceLines(), std::vector<std::string>{"not-a-date-time 9 vxshared still here"});
}

// The records an operation keeps are exactly those it writes, each with its own line and module;
// the count of the rest follows them, with the line and module the operation gave.
TEST_F(TraceLogTest, LimitedTraceWritesTheFirstRecordsAndCountsTheRest) {
    const struct {
        int reports;
        std::size_t records;
        const char* last;
    } cases[] = {
        {0, 0, ""},
        {10, 10, "2013-Apr-29 14:05:09 110 VXQuery Invalid ProcessID"},
        {11, 11, "2013-Apr-29 14:05:09 3 dursum 1 more record left out"},
        {25, 11, "2013-Apr-29 14:05:09 3 dursum 15 more records left out"},
    };
    for (const auto& c : cases) {
        RemoveStoreAndTrace();
        {
            // The count is read only once the object has left scope, and with 25 reports its 15 is
            // known only after the last Write.
            LimitedTrace reports(3, "dursum");
            for (int i = 0; i < c.reports; ++i) {
                if (i % 2 == 0) {
                    reports.Write("time_from_string failed", 100 + i, "VXQuery");
                } else {
                    reports.Write("Invalid ProcessID", 101 + i, "VXQuery");
                }
            }
        }
        const std::vector<std::string> lines = TraceLines();
        ASSERT_EQ(lines.size(), c.records) << c.reports;
        if (c.records > 0) {
            EXPECT_EQ(lines.front(), "2013-Apr-29 14:05:09 100 VXQuery time_from_string failed");
            EXPECT_EQ(lines.back(), c.last) << c.reports;
        }
    }
}

TEST_F(TraceLogTest, TraceFilePathIsBesideTheProgram) {
    // The program directory already ends in a separator, so the name is appended directly.
    EXPECT_EQ(TraceFilePath(), TestProgramDirectory() + "VXTrace.txt");
}

}  // namespace
