#include "Identity.h"

namespace {

// Set once by a test's start-up, before any thread that reports exists.
bool directoryReplaced = false;
std::string replacedDirectory;

}  // namespace

std::string DirectoryOfPath(const std::string& path, char separator) {
    const std::string::size_type cut = path.rfind(separator);
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string ProgramDirectory() {
    if (directoryReplaced) {
        return replacedDirectory;
    }
    return DirectoryOfPath(ExecutablePathOfProcess(CurrentProcessId()), PathSeparator);
}

void SetProgramDirectoryForTesting(const std::string& directory) {
    replacedDirectory = directory;
    directoryReplaced = true;
}
