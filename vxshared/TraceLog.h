// The trace log: every failure the program notices becomes one line of VXTrace.txt beside the
// executable, and the failing operation carries on with what it has.
#pragma once

#include <filesystem>
#include <string>

// Appends "<local time> <line> <sourceFile> <message>" and the platform's line end.
void WriteTrace(const std::string& message, int line, const std::string& sourceFile);

// The same record with the store engine's error text (sqlite3_errmsg) as the message.
void WriteSqlError(const char* engineMessage, int line, const std::string& sourceFile);

// The system's text for the calling thread's last error, with the trailing line break the system
// supplies.
std::string LastErrorText();

// The trace file: the program directory followed by "VXTrace.txt", in the system's own form, so
// that the file is found in a folder named in any language.
std::filesystem::path TraceFile();

// Its full path as a text in the program's code page (TextOfPath), for the About box.
std::string TraceFilePath();
