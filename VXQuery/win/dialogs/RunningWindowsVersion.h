// The version of the Windows the program runs on and its processor's kind, for the About text.
#pragma once

#include "VXQuery/app/AboutText.h"

// The version as the system reports it to this program; major and minor stay 0 when neither form
// of the version query answers, which is reported as AboutDlg.
WindowsVersion RunningWindowsVersion();
