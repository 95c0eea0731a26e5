/*
 * Builds the About dialog text by joining the fixed credits, a Windows line picked from the
 * reported major and minor version and processor architecture, and the trace file path.
 */
#include "AboutText.h"

namespace {

const char Credits[] =
    "Vexlog, by the Vexlog developers\n"
    "No web site\n"
    " Contains SQLite, Boost and its own window kit\n";

std::string WindowsLine(const WindowsVersion& version) {
    if (version.major == 5 && version.minor == 1) {
        return version.processorArchitecture == IntelArchitecture ? "Windows XP 32 bit CPU"
                                                                  : "Windows XP";
    }
    if (version.major == 6 && version.minor == 1) {
        return version.processorArchitecture == Amd64Architecture ? "Windows 7 64 bit CPU"
                                                                  : "Windows 7";
    }
    // Any other version, including the all-zero one of an unread version, names no Windows.
    return "";
}

}  // namespace

std::string AboutText(const WindowsVersion& version, const std::string& traceFilePath) {
    // Credits ends in a newline, so the Windows line gets its own line; when that line is empty, a
    // blank line comes before the error logging line.
    return Credits + WindowsLine(version) + "\nError logging to: " + traceFilePath;
}
