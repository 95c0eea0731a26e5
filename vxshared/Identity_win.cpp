#include "Identity.h"

#include <windows.h>
#include <tlhelp32.h>

const char PathSeparator = '\\';

namespace {

// Tries to enable a privilege in the program's own token; every failure is ignored, since the
// program reads only its own module list and token, which need no privilege.
void EnableOwnPrivilege(const char* privilegeName) {
    HANDLE token = nullptr;
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) {
        EnablePrivilege(token, privilegeName);
        CloseHandle(token);
    }
}

// Formats the token's user as "DOMAIN\user"; false when any look-up fails.
bool AccountNameOfToken(HANDLE token, std::string& name) {
    DWORD size = 0;
    if (GetTokenInformation(token, TokenUser, nullptr, 0, &size) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        return false;
    }
    auto* tokenUser = static_cast<TOKEN_USER*>(HeapAlloc(GetProcessHeap(), 0, size));
    if (tokenUser == nullptr) {
        return false;
    }
    bool found = false;
    if (GetTokenInformation(token, TokenUser, tokenUser, size, &size)) {
        DWORD accountLength = 0;
        DWORD domainLength = 0;
        SID_NAME_USE use;
        if (!LookupAccountSidA(nullptr, tokenUser->User.Sid, nullptr, &accountLength, nullptr,
                               &domainLength, &use)) {
            auto* account = static_cast<char*>(GlobalAlloc(GMEM_FIXED, accountLength));
            auto* domain = static_cast<char*>(GlobalAlloc(GMEM_FIXED, domainLength));
            if (account && domain &&
                LookupAccountSidA(nullptr, tokenUser->User.Sid, account, &accountLength, domain,
                                  &domainLength, &use)) {
                name = std::string(domain) + "\\" + account;
                found = true;
            }
            GlobalFree(account);
            GlobalFree(domain);
        }
    }
    HeapFree(GetProcessHeap(), 0, tokenUser);
    return found;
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
    const BOOL adjusted = AdjustTokenPrivileges(static_cast<HANDLE>(token), FALSE, &privileges,
                                                sizeof previous, &previous, &previousSize);
    return adjusted && GetLastError() != ERROR_NOT_ALL_ASSIGNED;
}

unsigned long CurrentProcessId() {
    return GetCurrentProcessId();
}

std::filesystem::path ExecutablePathOfProcess(unsigned long processId) {
    EnableOwnPrivilege("SeDebugPrivilege");
    std::filesystem::path path;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE | TH32CS_SNAPMODULE32, processId);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return path;
    }
    MODULEENTRY32W module = {};
    module.dwSize = sizeof module;
    if (Module32FirstW(snapshot, &module)) {
        path = module.szExePath;
    }
    CloseHandle(snapshot);
    return path;
}

ProcessHandle CurrentProcess() {
    return GetCurrentProcess();
}

void UserOfProcess(ProcessHandle process, std::string& name) {
    EnableOwnPrivilege("SeTcbPrivilege");
    HANDLE token = nullptr;
    if (!OpenProcessToken(static_cast<HANDLE>(process), TOKEN_QUERY, &token)) {
        return;
    }
    AccountNameOfToken(token, name);
    CloseHandle(token);
}
