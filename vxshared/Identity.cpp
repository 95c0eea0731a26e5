/*
 * Finds the executable's directory from the running process's own path, or returns the folder a
 * test put in its place.
 */
#include "Identity.h"

#include "PathText.h"

namespace {

// Set once by a test's start-up, before any thread that reports exists.
bool directoryReplaced = false;
std::filesystem::path replacedDirectory;

}  // namespace

std::filesystem::path ProgramDirectoryPath() {
    if (directoryReplaced) {
        return replacedDirectory;
    }
    using Name = std::filesystem::path::string_type;
    // Cuts after the last separator, so C:\vx\vx.exe gives C:\vx\; an unreadable, empty path has
    // no separator and gives an empty directory.
    return DirectoryOfPath(ExecutablePathOfProcess(CurrentProcessId()).native(),
                           static_cast<Name::value_type>(PathSeparator));
}

std::string ProgramDirectory() {
    return TextOfPath(ProgramDirectoryPath());
}

void SetProgramDirectoryForTesting(const std::filesystem::path& directory) {
    replacedDirectory = directory;
    directoryReplaced = true;
}
