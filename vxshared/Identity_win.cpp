/*
 * Answers the identity calls on Windows: the executable path comes from a module snapshot of the
 * process, and the account from its token's user SID, looked up as a domain and a name. Each of
 * the two calls first tries to enable a privilege in the program's own token and carries on
 * whatever that yields.
 */
#include "Identity.h"

#include "HandleOwners_win.h"

#include <windows.h>
#include <tlhelp32.h>

const char PathSeparator = '\\';

namespace {

// The process's access token; empty when it cannot be opened.
OwnedHandle TokenOf(HANDLE process, DWORD access) {
    HANDLE token = nullptr;
    // On failure null is passed, so the owner tests false and the callers skip the token.
    return OwnedHandle(OpenProcessToken(process, access, &token) ? token : nullptr);
}

// Tries to enable a privilege in the program's own token; every failure is ignored, since the
// program reads only its own module list and token, which need no privilege.
void EnableOwnPrivilege(const char* privilegeName) {
    const OwnedHandle token = TokenOf(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY);
    if (token) {
        EnablePrivilege(token.Get(), privilegeName);
    }
}

// Formats the account of sid as "DOMAIN\user"; false when the look-up fails.
bool AccountNameOfSid(PSID sid, std::string& name) {
    DWORD accountLength = 0;
    DWORD domainLength = 0;
    SID_NAME_USE use;
    // The first call, with no buffers, is meant to fail and report the lengths needed, terminating
    // zeros included; a success here leaves nothing to size.
    if (LookupAccountSidA(nullptr, sid, nullptr, &accountLength, nullptr, &domainLength, &use)) {
        return false;
    }
    const OwnedGlobalMemory account(GlobalAlloc(GMEM_FIXED, accountLength));
    const OwnedGlobalMemory domain(GlobalAlloc(GMEM_FIXED, domainLength));
    auto* accountText = static_cast<char*>(account.get());
    auto* domainText = static_cast<char*>(domain.get());
    if (!accountText || !domainText ||
        !LookupAccountSidA(nullptr, sid, accountText, &accountLength, domainText, &domainLength,
                           &use)) {
        return false;
    }
    name = std::string(domainText) + "\\" + accountText;
    return true;
}

// Formats the token's user as "DOMAIN\user"; false when any look-up fails.
bool AccountNameOfToken(HANDLE token, std::string& name) {
    DWORD size = 0;
    // A size query that succeeds, or fails for any reason but a short buffer, leaves no size to
    // allocate, so the look-up stops.
    if (GetTokenInformation(token, TokenUser, nullptr, 0, &size) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        return false;
    }
    const OwnedHeapMemory memory(HeapAlloc(GetProcessHeap(), 0, size));
    auto* tokenUser = static_cast<TOKEN_USER*>(memory.get());
    return tokenUser != nullptr && GetTokenInformation(token, TokenUser, tokenUser, size, &size) &&
           AccountNameOfSid(tokenUser->User.Sid, name);
}

}  // namespace

bool EnablePrivilege(TokenHandle token, const std::string& privilegeName) {
    LUID luid;
    if (!LookupPrivilegeValueA(nullptr, privilegeName.c_str(), &luid)) {
        return false;
    }
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Luid = luid;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    TOKEN_PRIVILEGES previous = {};
    DWORD previousSize = sizeof previous;
    // AdjustTokenPrivileges succeeds even when the token lacks the privilege, so only
    // ERROR_NOT_ALL_ASSIGNED from GetLastError tells that case apart.
    const BOOL adjusted = AdjustTokenPrivileges(static_cast<HANDLE>(token), FALSE, &privileges,
                                                sizeof previous, &previous, &previousSize);
    return adjusted && GetLastError() != ERROR_NOT_ALL_ASSIGNED;
}

unsigned long CurrentProcessId() {
    return GetCurrentProcessId();
}

std::filesystem::path ExecutablePathOfProcess(unsigned long processId) {
    // Reading another process's modules may need the debug privilege; when it cannot be enabled,
    // the snapshot is tried without it.
    EnableOwnPrivilege("SeDebugPrivilege");
    const OwnedHandle snapshot(
        CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, processId));
    MODULEENTRY32W module = {};
    module.dwSize = sizeof module;
    // The first module of a process's snapshot is its executable, so its full path is the answer;
    // a failed snapshot or walk gives an empty path.
    if (!snapshot || !Module32FirstW(snapshot.Get(), &module)) {
        return {};
    }
    return module.szExePath;
}

ProcessHandle CurrentProcess() {
    return GetCurrentProcess();
}

void UserOfProcess(ProcessHandle process, std::string& name) {
    // The result is ignored: the token is opened for query either way.
    EnableOwnPrivilege("SeTcbPrivilege");
    const OwnedHandle token = TokenOf(static_cast<HANDLE>(process), TOKEN_QUERY);
    if (token) {
        AccountNameOfToken(token.Get(), name);
    }
}
