// What the timeline and the details panel learn from an executable file: whether it exists, its
// icon, its product name and description, and whether it is a 32-bit or 64-bit program. Each
// platform has one implementation; tests substitute a fake.
#pragma once

#include <string>

// An HICON on Windows; on POSIX the inspector's own record of the chosen image. Either way it
// lives until the program ends; null means no icon.
using IconHandle = void*;

class ExecutableInspector {
  public:
    virtual ~ExecutableInspector() = default;

    // Present unless the file system's status is an error or "not found".
    virtual bool Exists(const std::string& path) = 0;

    // The first qualifying image of the first icon group made into an icon, or null. A qualifying
    // image that cannot be made into an icon is reported as "Extracting Icon failed " (Draw).
    virtual IconHandle IconOf(const std::string& path) = 0;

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
