/*
 * Checks how ClassifyPath sorts a stored path into local, network, device or relative, and how
 * ServerOf takes the server name from a network path. Backslashes and forward slashes count alike,
 * and a server comes back lowercased. Every other kind gives an empty server.
 */
#include "VXQuery/inspect/PathKind.h"

#include <gtest/gtest.h>

namespace {

// Turns a kind into text so a failed EXPECT_STREQ names both kinds; "?" covers a value outside the
// four.
const char* KindName(PathKind kind) {
    switch (kind) {
        case PathKind::Local:
            return "local";
        case PathKind::Network:
            return "network";
        case PathKind::Device:
            return "device";
        case PathKind::Relative:
            return "relative";
    }
    return "?";
}

TEST(PathKind, PathsFromTheStoreAreToldApartAsTheFileCallsReadThem) {
    const struct {
        const char* path;
        PathKind kind;
        const char* server;
    } cases[] = {
        {"C:\\Windows\\notepad.exe", PathKind::Local, ""},
        {"c:/tools/edit.exe", PathKind::Local, ""},
        {"D:\\", PathKind::Local, ""},
        {"\\\\?\\C:\\Tools\\edit.exe", PathKind::Local, ""},
        {"\\\\server\\share\\edit.exe", PathKind::Network, "server"},
        {"//Server/Share/edit.exe", PathKind::Network, "server"},
        {"\\\\192.0.2.1\\share\\x.exe", PathKind::Network, "192.0.2.1"},
        {"\\\\?\\UNC\\FileServer\\tools\\edit.exe", PathKind::Network, "fileserver"},
        {"\\\\?\\unc\\server\\share", PathKind::Network, "server"},
        {"\\\\.\\pipe\\vexlog", PathKind::Device, ""},
        {"//./pipe/vexlog", PathKind::Device, ""},
        {"\\\\.\\C:\\Windows\\notepad.exe", PathKind::Device, ""},
        {"\\\\.\\PhysicalDrive0", PathKind::Device, ""},
        {"\\\\?\\GLOBALROOT\\Device\\HarddiskVolume1\\edit.exe", PathKind::Device, ""},
        {"\\\\?\\Volume{01234567-89ab-cdef-0123-456789abcdef}\\edit.exe", PathKind::Device, ""},
        {"\\\\?\\C:", PathKind::Device, ""},
        {"\\\\?\\C:/Tools/edit.exe", PathKind::Device, ""},
        {"//?/C:/Tools/edit.exe", PathKind::Device, ""},
        {"\\\\?\\UNC\\server", PathKind::Device, ""},
        {"\\\\?\\", PathKind::Device, ""},
        {"\\\\.", PathKind::Device, ""},
        {"\\\\?", PathKind::Device, ""},
        {"edit.exe", PathKind::Relative, ""},
        {"Tools\\edit.exe", PathKind::Relative, ""},
        {"C:edit.exe", PathKind::Relative, ""},
        {"C:", PathKind::Relative, ""},
        {"\\Tools\\edit.exe", PathKind::Relative, ""},
        {"\\??\\C:\\Tools\\edit.exe", PathKind::Relative, ""},
        {"\\\\server", PathKind::Relative, ""},
        {"\\\\server\\", PathKind::Relative, ""},
        {"\\\\\\share\\edit.exe", PathKind::Relative, ""},
        {" C:\\Windows\\notepad.exe", PathKind::Relative, ""},
        {"\"C:\\Windows\\notepad.exe\"", PathKind::Relative, ""},
        {"1:\\edit.exe", PathKind::Relative, ""},
        {"", PathKind::Relative, ""},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(KindName(ClassifyPath(c.path)), KindName(c.kind)) << c.path;
        // ServerOf is checked on every path, so each non-network kind must yield an empty string.
        EXPECT_EQ(ServerOf(c.path), c.server) << c.path;
    }
}

}  // namespace
