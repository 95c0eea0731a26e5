// Whether this process holds a file open: what a user or the recorder finds when they delete,
// rename or replace the store while the viewer runs.
#pragma once

#include <string>

// True while some handle of this process has the file at path open.
bool FileIsHeldOpen(const std::string& path);
