// Who ran a run and the checksum of its executable, as the details of a run show them.
#pragma once

#include "vxshared/StoreConnection.h"

#include <cstdint>
#include <string>

struct UserAndCrc {
    std::string user;       // empty when the run's VXLogUser row is gone or holds NULL
    std::uint32_t crc = 0;  // 0: none, or a value no checksum can be (see ReadStoredCrc)
};

// The user and CRC of run runId, reported as module: a failed prepare or a run without a row
// (no such run, or its user no longer listed) gives an empty user and CRC 0.
UserAndCrc ReadUserAndCrc(const Store& store, std::int32_t runId, const char* module);
