#include "OpenFiles.h"

#include <windows.h>

// The engine opens the store without letting others delete it, so an open file refuses a rename;
// the file is renamed back at once when it was not held.
bool FileIsHeldOpen(const std::string& path) {
    const std::string aside = path + ".aside";
    if (!MoveFileExA(path.c_str(), aside.c_str(), 0)) {
        return GetLastError() == ERROR_SHARING_VIOLATION || GetLastError() == ERROR_ACCESS_DENIED;
    }
    MoveFileExA(aside.c_str(), path.c_str(), 0);
    return false;
}
