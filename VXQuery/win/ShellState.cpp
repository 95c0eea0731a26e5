/*
 * Storage for the shell's globals, each empty or zero until set.
 */
#include "ShellState.h"

HWND MainWindowHandle = nullptr;
HWND StatusBarHandle = nullptr;
std::string CurrentUserName;
std::int64_t CurrentUserRecordId = 0;
