// Reading a run's CRC column: the checksum of its executable, a 32-bit unsigned number.
#pragma once

#include <cstdint>
#include <optional>

class StoreStatement;

// The CRC the row's column holds; nothing for NULL, and nothing for a value that no 32-bit
// checksum can be (a negative number, one beyond 32 bits, a fraction, text), which is reported as
// "Invalid CRC" from module rather than read as another executable's checksum.
std::optional<std::uint32_t> ReadStoredCrc(const StoreStatement& row, int column,
                                           const char* module);
