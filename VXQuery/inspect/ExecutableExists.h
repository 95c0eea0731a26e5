// Whether an executable named by the store is still on disk, asked the same way on every
// platform.
#pragma once

#include <string>

// Present unless the file system's status of the path is an error or "not found".
bool ExecutableExists(const std::string& path);
