// What kind of place a path from the store names, read the way the system's file calls read it.
// The store is written by another program, so its paths decide which file calls they may reach:
// local paths any, network paths only away from the interface thread (a server that does not
// answer holds a call for the network's timeout), devices and relative paths none.
#pragma once

#include <string>

enum class PathKind {
    Local,     // a drive and its root: C:\dir\file.exe, or \\?\C:\dir\file.exe
    Network,   // a share: \\server\share\file.exe, or \\?\UNC\server\share\file.exe
    Device,    // a device or a pipe: \\.\..., or \\?\ without a drive, such as \\?\GLOBALROOT\...
    Relative,  // anything else, such as file.exe, C:file.exe or \dir\file.exe, which the file calls
               // resolve each in its own way (the DLL search order, the current folder)
};

PathKind ClassifyPath(const std::string& path);

// The server of a network path in lower case, so that the paths one server answers can be asked
// together; empty for any other kind of path.
std::string ServerOf(const std::string& path);
