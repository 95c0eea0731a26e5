// What the report tool needs to know of its standard streams, which the platforms answer apart.
#pragma once

#include <cstdio>

// Whether the stream is a terminal (a console window on Windows) rather than a file or a pipe.
bool IsTerminal(std::FILE* stream);

// Line ends go out as written: CSV's CR LF would otherwise reach a file on Windows as CR CR LF.
void UseBinaryOutput(std::FILE* stream);
