// Whether a store is sound: the engine's own check of its file, then the tables and columns the
// viewer reads.
#pragma once

#include "vxshared/StoreConnection.h"

#include <string>
#include <vector>

enum class CheckDepth { Quick, Full };

struct StoreCheckResult {
    // The engine's text when the store could not be opened or read; the problems are then unknown.
    std::string failure;
    // Each problem, the engine's first and then the missing tables and columns; none: sound.
    std::vector<std::string> problems;

    bool Sound() const { return failure.empty() && problems.empty(); }
};

// Quick: the engine's quick check, which reads every page but not every index entry; Full: its
// integrity check. Reads only.
StoreCheckResult CheckStoreFile(const Store& store, CheckDepth depth);
