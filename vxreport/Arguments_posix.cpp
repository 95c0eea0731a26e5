// POSIX hands a program the bytes of its arguments, which are both the texts and the file names.
#include "Arguments.h"

std::vector<std::string> CommandArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}
