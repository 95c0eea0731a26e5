// The report tool's arguments as its command line's parser reads them.
#pragma once

#include <string>
#include <vector>

// The arguments after the program's name. Each is a text in the program's code page, as the
// store's texts are, so that --match and find's TEXT compare with them byte for byte; the file
// names after --store and --out are UTF-8, the engine's own form for a store's name and the one
// form that holds any name. On Windows, which hands a program its arguments in the ANSI code page,
// they are read from the wide command line; the program's own arguments are taken when it cannot
// be read as the same number of arguments.
std::vector<std::string> CommandArguments(int argc, char** argv);
