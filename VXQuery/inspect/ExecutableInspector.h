// What the timeline and the details panel learn from an executable file: whether it exists, its
// icon, its product name and description, and whether it is a 32-bit or 64-bit program. Each
// platform has one implementation; tests substitute a fake.
#pragma once

#include <memory>
#include <string>

// An HICON on Windows; on POSIX the inspector's own record of the chosen image. Null means no
// icon.
using IconHandle = void*;

// Destroys an icon; a plain function, free of the inspector that made the icon, so that an icon
// may outlive its inspector.
using IconRelease = void (*)(IconHandle);

class ExecutableInspector {
  public:
    virtual ~ExecutableInspector() = default;

    // Present unless the file system's status is an error or "not found".
    virtual bool Exists(const std::string& path) = 0;

    // The first qualifying image of the first icon group made into an icon, or null. A qualifying
    // image that cannot be made into an icon is reported as "Extracting Icon failed " (Draw). The
    // caller owns the icon and destroys it with IconReleaser's function.
    virtual IconHandle IconOf(const std::string& path) = 0;

    // How the icons of IconOf are destroyed. An inspector whose icons need no destroying keeps
    // this default, which does nothing.
    virtual IconRelease IconReleaser() const {
        return [](IconHandle) {};
    }

    // Sets product and description to the version block's values; a value that cannot be read
    // leaves its text untouched.
    virtual void ReadProductAndDescription(const std::string& path, std::string& product,
                                           std::string& description) = 0;

    // "64 bit executable", "32 bit executable", or "" for anything else or a failure.
    virtual std::string BinaryKindText(const std::string& path) = 0;
};

// The platform's inspector, alive for the whole program and never destroyed: a loading worker may
// still ask it while the process exits.
ExecutableInspector& PlatformInspector();

// An icon with shared ownership: whoever shows it holds it, so that it is never destroyed under a
// paint or a panel, and the last holder to let go destroys it.
using SharedIcon = std::shared_ptr<void>;

// Takes over icon, which release destroys once the last holder lets go; null stays null.
SharedIcon ShareIcon(IconHandle icon, IconRelease release);
