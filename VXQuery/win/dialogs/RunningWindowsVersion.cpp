/*
 * Fills a WindowsVersion with GetVersionExA, trying the extended structure first and the plain one
 * after it. It then adds the native processor architecture. When neither query answers, the
 * failure is traced and major and minor keep their defaults. The architecture is filled in either
 * way.
 */
#include "RunningWindowsVersion.h"

#include "vxshared/TraceLog.h"

#include <windows.h>

namespace {

// Systems older than the extended structure refuse its size, so the plain one is tried next.
bool QueryVersion(OSVERSIONINFOEXA& info) {
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
    if (GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) {
        return true;
    }
    // dwMajorVersion and dwMinorVersion, the only fields read, are in both structures.
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    return GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info));
}

}  // namespace

WindowsVersion RunningWindowsVersion() {
    WindowsVersion version;
    OSVERSIONINFOEXA info = {};
    if (QueryVersion(info)) {
        version.major = info.dwMajorVersion;
        version.minor = info.dwMinorVersion;
    } else {
        WriteTrace("Unable to get OS version", __LINE__, "AboutDlg");
    }
    SYSTEM_INFO system = {};
    GetNativeSystemInfo(&system);
    version.processorArchitecture = system.wProcessorArchitecture;
    return version;
}
