// What the main frame records about itself while it is created and the rest of the program reads
// afterwards, also from the loading workers: written once, before any worker exists.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

extern HWND MainWindowHandle;
extern HWND StatusBarHandle;
extern std::string CurrentUserName;       // "DOMAIN\user", or "" when the look-up failed
extern std::int64_t CurrentUserRecordId;  // VXLogUser.ID of that user, 0 when not listed
