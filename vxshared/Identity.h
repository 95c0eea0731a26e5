// Who and where the running program is: the folder of its executable (which holds the store and
// the trace log) and the account it runs as.
#pragma once

#include <filesystem>
#include <string>

using ProcessHandle = void*;  // a Win32 process handle; POSIX knows only its own process
using TokenHandle = void*;    // a Win32 access token

// Full path of the process's first module, in the system's own form (UTF-16 on Windows), or
// empty when it cannot be read.
std::filesystem::path ExecutablePathOfProcess(unsigned long processId);

// The ID of the running process.
unsigned long CurrentProcessId();

// The platform's separator in executable paths: '\\' on Windows, '/' on POSIX.
extern const char PathSeparator;

// The directory of the running executable with its trailing separator, in the system's own form,
// so that a folder named in any language is found; empty when unknown. The trace log lies there.
std::filesystem::path ProgramDirectoryPath();

// The same as a text in the program's code page (TextOfPath), "" when unknown.
std::string ProgramDirectory();

// The part of path up to and including its last separator; empty when there is none.
template <typename Text>
Text DirectoryOfPath(const Text& path, typename Text::value_type separator) {
    const typename Text::size_type cut = path.rfind(separator);
    return cut == Text::npos ? Text() : path.substr(0, cut + 1);
}

// Enables a privilege the token holds; false when it cannot (POSIX: always false).
bool EnablePrivilege(TokenHandle token, const std::string& privilegeName);

// The process's own handle, for UserOfProcess.
ProcessHandle CurrentProcess();

// Sets name to "DOMAIN\user" of the account the process runs as; leaves it unchanged on failure.
void UserOfProcess(ProcessHandle process, std::string& name);

// Points ProgramDirectoryPath at another folder, given with its trailing separator (tests only);
// an empty one means the directory is unknown.
void SetProgramDirectoryForTesting(const std::filesystem::path& directory);
