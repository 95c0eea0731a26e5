/*
 * Answers the identity calls on POSIX from /proc, the host name and the password database; the
 * privilege and handle calls have nothing to act on.
 */
#include "Identity.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <string>

const char PathSeparator = '/';

unsigned long CurrentProcessId() {
    return static_cast<unsigned long>(getpid());
}

std::filesystem::path ExecutablePathOfProcess(unsigned long processId) {
    const std::string link = "/proc/" + std::to_string(processId) + "/exe";
    char path[PATH_MAX];
    // readlink adds no terminating zero, so only the returned length is kept; a result of -1 or 0
    // gives an empty path.
    const ssize_t length = readlink(link.c_str(), path, sizeof path);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

bool EnablePrivilege(TokenHandle, const std::string&) {
    return false;
}

ProcessHandle CurrentProcess() {
    return nullptr;
}

// POSIX has no account domains; the host name stands in for the workstation's local domain.
void UserOfProcess(ProcessHandle, std::string& name) {
    char host[256] = {};
    // Passing one byte less keeps the zeroed last byte, so a truncated host name is still
    // terminated.
    if (gethostname(host, sizeof host - 1) != 0) {
        return;
    }
    const passwd* account = getpwuid(geteuid());
    if (account == nullptr) {
        return;
    }
    name = std::string(host) + "\\" + account->pw_name;
}
