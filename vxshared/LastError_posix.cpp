#include "TraceLog.h"

#include <cerrno>
#include <cstring>

// errno plays the part of the thread's last error; the text ends with CR LF as the system's
// messages do on Windows, so records look alike on both platforms.
std::string LastErrorText() {
    return std::string(std::strerror(errno)) + "\r\n";
}
