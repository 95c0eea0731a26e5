// Vexlog.exe and vxreport.exe among folders and files named in any language, whatever the ANSI
// code page holds: the program started in such a folder keeps its trace log there, and the report
// tool reads a store and writes its picture under such names, given on its command line as a
// script gives them.
#include "VexlogSession.h"
#include "VXQuery/res/resource.h"
#include "support/ScratchFolder.h"
#include "support/StoreBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// ’ and € are in Western Europe's ANSI code page, the Cyrillic and Japanese letters each in
// their own.
const char* const Folders[] = {
    u8"O\u2019Brien \u20ac",
    u8"\u0416\u0443\u0440\u043d\u0430\u043b",
    u8"\u8a18\u9332",
};

std::wstring Quoted(const fs::path& path) {
    return L"\"" + path.native() + L"\"";
}

// Runs a copy of vxreport.exe (by default the one beside the driver) with arguments, and gives its
// exit code, or nothing when it could not be started or did not end within a minute.
std::optional<DWORD> RunReportTool(const std::wstring& arguments,
                                   const fs::path& program = DriverFolder() / "vxreport.exe") {
    std::wstring commandLine = Quoted(program) + L" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return std::nullopt;
    }
    std::optional<DWORD> exitCode;
    DWORD code = 0;
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0 &&
        GetExitCodeProcess(process.hProcess, &code)) {
        exitCode = code;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

// A folder of that name in scratch, holding a store vx.db with one run of 2013-04-29.
fs::path FolderWithAStore(const ScratchFolder& scratch, const char* name) {
    const fs::path folder = scratch.Path() / fs::u8path(name);
    fs::create_directory(folder);
    // The engine takes a store's name in UTF-8.
    StoreBuilder store((folder / "vx.db").u8string());
    store.AddPath("C:\\Tools\\a.exe");
    store.AddRun({1, "2013-04-29 12:01:00", "2013-04-29 12:02:00", 1});
    return folder;
}

TEST(FileNames, TheReportToolReadsAndWritesFilesNamedInAnyLanguage) {
    ScratchFolder scratch;
    for (const char* name : Folders) {
        SCOPED_TRACE(name);
        const fs::path folder = FolderWithAStore(scratch, name);
        const fs::path picture = folder / fs::u8path(std::string(name) + ".png");
        EXPECT_EQ(RunReportTool(L"--store " + Quoted(folder / "vx.db") +
                                L" render --at \"2013-04-29 12:00\" --out " + Quoted(picture)),
                  0u);
        EXPECT_TRUE(fs::is_regular_file(picture));
    }
}

// Both programs find the store beside them by their own folder's name, whatever its letters: the
// report tool reads its runs, and the viewer lists the months of a year that hold them.
TEST(FileNames, BothProgramsReadTheStoreBesideThemInAFolderNamedInAnyLanguage) {
    ScratchFolder scratch;
    for (const char* name : Folders) {
        SCOPED_TRACE(name);
        const fs::path folder = FolderWithAStore(scratch, name);
        fs::copy_file(DriverFolder() / "vxreport.exe", folder / "vxreport.exe");
        EXPECT_EQ(RunReportTool(L"runs --from 2013-04-29 --to 2013-04-30", folder / "vxreport.exe"),
                  0u);

        VexlogSession vexlog(folder);
        ASSERT_NE(vexlog.Frame(), nullptr);
        vexlog.TypeIntoDateBox("2013");
        vexlog.PostCommand(ID_QUERY);
        EXPECT_TRUE(WaitFor([&] { return !vexlog.DateBoxList().empty(); }));
        EXPECT_FALSE(fs::exists(folder / "VXTrace.txt"));
    }
}

// A store that is no database makes the first drill-down write a record.
TEST(FileNames, VexlogInAFolderNamedInAnyLanguageKeepsItsTraceThere) {
    ScratchFolder scratch;
    const fs::path folder =
        scratch.Path() / fs::u8path(std::string(Folders[0]) + " " + Folders[1] + " " + Folders[2]);
    fs::create_directory(folder);
    std::ofstream(folder / "vx.db", std::ios::binary) << std::string(4096, 'x');
    VexlogSession vexlog(folder);
    ASSERT_NE(vexlog.Frame(), nullptr);
    vexlog.TypeIntoDateBox("2013");
    vexlog.PostCommand(ID_QUERY);
    EXPECT_TRUE(WaitFor([&] {
        std::error_code missing;
        const auto size = fs::file_size(folder / "VXTrace.txt", missing);
        return !missing && size > 0;
    }));
}

}  // namespace
