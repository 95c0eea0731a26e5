// Who and where the running program is: the folder of its executable (which holds the store and
// the trace log) and the account it runs as.
#pragma once

#include <string>

using ProcessHandle = void*;  // a Win32 process handle; POSIX knows only its own process
using TokenHandle = void*;    // a Win32 access token

// Full path of the process's first module, or "" when it cannot be read.
std::string ExecutablePathOfProcess(unsigned long processId);

// The ID of the running process.
unsigned long CurrentProcessId();

// The platform's separator in executable paths: '\\' on Windows, '/' on POSIX.
extern const char PathSeparator;

// The directory of the running executable with its trailing separator, or "" when unknown.
std::string ProgramDirectory();

// The part of path up to and including its last separator; "" when there is none.
std::string DirectoryOfPath(const std::string& path, char separator);

// Enables a privilege the token holds; false when it cannot (POSIX: always false).
bool EnablePrivilege(TokenHandle token, const std::string& privilegeName);

// The process's own handle, for UserOfProcess.
ProcessHandle CurrentProcess();

// Sets name to "DOMAIN\user" of the account the process runs as; leaves it unchanged on failure.
void UserOfProcess(ProcessHandle process, std::string& name);

// Points ProgramDirectory at another folder (tests only); "" means the directory is unknown.
void SetProgramDirectoryForTesting(const std::string& directory);
