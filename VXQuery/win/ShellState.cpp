#include "ShellState.h"

HWND MainWindowHandle = nullptr;
HWND StatusBarHandle = nullptr;
std::string CurrentUserName;
int CurrentUserRecordId = 0;
