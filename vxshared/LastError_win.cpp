/*
 * Turns the thread's last error code into the system's message text, in the user's default
 * language.
 */
#include "TraceLog.h"

#include "HandleOwners_win.h"

#include <windows.h>

std::string LastErrorText() {
    // Read first, before any other call can overwrite the thread's last error.
    const DWORD code = GetLastError();
    char* buffer = nullptr;
    const DWORD flags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    const DWORD length = FormatMessageA(flags, nullptr, code, LANG_USER_DEFAULT,
                                        reinterpret_cast<char*>(&buffer), 0, nullptr);
    const OwnedLocalMemory text(buffer);
    return std::string(buffer ? buffer : "", buffer ? length : 0);
}
