/*
 * Answers both questions with POSIX calls; output needs no mode change.
 */
#include "Console.h"

#include <unistd.h>

bool IsTerminal(std::FILE* stream) {
    return isatty(fileno(stream)) != 0;
}

void UseBinaryOutput(std::FILE*) {}
