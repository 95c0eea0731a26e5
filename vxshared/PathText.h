// File names as the program's texts carry them. A name is a std::filesystem::path, held in the
// system's own form (UTF-16 on Windows, so that a name in any language survives from the dialog
// or the system to the file calls); the texts the program shows and stores are in its code page
// (the ANSI code page on Windows, plain bytes on POSIX), which may lack some of its letters.
#pragma once

#include <filesystem>
#include <string>

// The file a text in the program's code page names.
std::filesystem::path PathOfText(const std::string& text);

// The name as a text in the program's code page, for the status bar, a message box or a trace
// record; a letter the code page lacks becomes the system's stand-in for it ("?" at worst).
std::string TextOfPath(const std::filesystem::path& path);
