/*
 * Creates a uniquely named empty folder in the temporary directory and deletes it recursively on
 * destruction, ignoring any removal error.
 */
#include "ScratchFolder.h"

#include <chrono>
#include <random>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed() ^
                           static_cast<unsigned long long>(
                               std::chrono::steady_clock::now().time_since_epoch().count()));
    // create_directory returns false when the name already exists, so a clashing number simply
    // draws another.
    do {
        path_ = fs::temp_directory_path() / ("vexlog-" + std::to_string(random() % 1000000000));
    } while (!fs::create_directory(path_));
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string ScratchFolder::WithSeparator() const {
    return (path_ / "").string();
}
