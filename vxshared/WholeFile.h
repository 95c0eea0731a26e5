// A file written whole or not at all: the bytes go to a new file beside the one named, which then
// takes its name, so that a failure at any point leaves the name as it was and no file behind.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

// Writes what write puts on its stream to a file beside path, made for this write alone (a name
// nothing had, so that no file of anyone else is ever written or moved), then gives it path's
// name. Returns the system's text of the failure on one line, or "" when path holds the bytes.
std::string WriteWholeFile(const std::filesystem::path& path,
                           const std::function<void(std::ostream&)>& write);
