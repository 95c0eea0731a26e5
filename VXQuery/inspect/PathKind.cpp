// The path forms of the system's file calls: "/" separates like "\" except after the "\\?\"
// prefix, which hands the rest to the system unparsed.
#include "PathKind.h"

#include <cctype>

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The component that starts at from and ends at the next separator (of either kind when
// anySeparator, else only "\"); from is moved past that separator.
std::string TakeComponent(const std::string& path, std::size_t& from, bool anySeparator) {
    std::size_t end = from;
    while (end < path.size() && !(anySeparator ? IsSeparator(path[end]) : path[end] == '\\')) {
        ++end;
    }
    std::string component = path.substr(from, end - from);
    from = end < path.size() ? end + 1 : end;
    return component;
}

bool StartsWithDriveRoot(const std::string& path, std::size_t at, bool anySeparator) {
    return path.size() >= at + 3 && IsLetter(path[at]) && path[at + 1] == ':' &&
           (anySeparator ? IsSeparator(path[at + 2]) : path[at + 2] == '\\');
}

bool EqualsIgnoringCase(const std::string& text, const char* word) {
    std::size_t i = 0;
    for (; word[i] != '\0'; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) !=
                                    static_cast<unsigned char>(word[i])) {
            return false;
        }
    }
    return i == text.size();
}

struct Parsed {
    PathKind kind = PathKind::Relative;
    std::string server;
};

// \\server\share\..., from the server on.
Parsed ParseShare(const std::string& path, std::size_t at, bool anySeparator) {
    const std::string server = TakeComponent(path, at, anySeparator);
    const std::string share = TakeComponent(path, at, anySeparator);
    if (server.empty() || share.empty()) {
        return {};
    }
    return {PathKind::Network, server};
}

// What follows "\\?\": a drive's root, UNC\server\share, or a device.
Parsed ParseUnparsedPrefix(const std::string& path) {
    if (StartsWithDriveRoot(path, 4, false)) {
        return {PathKind::Local, ""};
    }
    std::size_t at = 4;
    if (EqualsIgnoringCase(TakeComponent(path, at, false), "unc")) {
        const Parsed share = ParseShare(path, at, false);
        return share.kind == PathKind::Network ? share : Parsed{PathKind::Device, ""};
    }
    return {PathKind::Device, ""};
}

Parsed Parse(const std::string& path) {
    if (StartsWithDriveRoot(path, 0, true)) {
        return {PathKind::Local, ""};
    }
    if (path.size() < 2 || !IsSeparator(path[0]) || !IsSeparator(path[1])) {
        return {};
    }
    // "\\." and "\\?" name the system's device namespaces, also without anything after them.
    const bool prefixed = path.size() >= 3 && (path[2] == '.' || path[2] == '?') &&
                          (path.size() == 3 || IsSeparator(path[3]));
    if (!prefixed) {
        return ParseShare(path, 2, true);
    }
    if (path[2] == '?' && path.size() > 3 && path[1] == '\\' && path[0] == '\\' &&
        path[3] == '\\') {
        return ParseUnparsedPrefix(path);
    }
    return {PathKind::Device, ""};
}

}  // namespace

PathKind ClassifyPath(const std::string& path) {
    return Parse(path).kind;
}

std::string ServerOf(const std::string& path) {
    std::string server = Parse(path).server;
    for (char& c : server) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return server;
}
