// The text of the About dialog: who made the program and what it contains, the Windows it runs on
// when that is one the program names, and where failures are written.
#pragma once

#include <string>

// What the system reports about itself; all 0 when the version could not be read.
struct WindowsVersion {
    unsigned long major = 0;
    unsigned long minor = 0;
    unsigned short processorArchitecture = 0;  // as GetNativeSystemInfo gives it
};

inline constexpr unsigned short IntelArchitecture = 0;  // PROCESSOR_ARCHITECTURE_INTEL
inline constexpr unsigned short Amd64Architecture = 9;  // PROCESSOR_ARCHITECTURE_AMD64

// The credits, then "Windows XP" (with " 32 bit CPU" on an Intel processor) or "Windows 7" (with
// " 64 bit CPU" on an AMD64 one) or nothing for any other version, then "\nError logging to: "
// and the trace file's path.
std::string AboutText(const WindowsVersion& version, const std::string& traceFilePath);
