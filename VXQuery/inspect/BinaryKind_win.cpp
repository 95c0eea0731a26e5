// The binary kind as the system tells it.
#include "Win32Inspector.h"

#include <windows.h>

std::string BinaryKindOfFile(const std::string& path) {
    DWORD kind = 0;
    if (!GetBinaryTypeA(path.c_str(), &kind)) {
        return "";
    }
    switch (kind) {
        case SCS_64BIT_BINARY:
            return "64 bit executable";
        case SCS_32BIT_BINARY:
            return "32 bit executable";
        default:
            return "";
    }
}
