// Whether an executable named by the store is still on disk, judged on the same file that the
// program's other calls on that path would open.
#pragma once

#include <string>

// Present unless the file system's status of the path is an error or "not found". The path is
// narrow text as the platform's narrow calls read it (the ANSI code page on Windows).
bool ExecutableExists(const std::string& path);
