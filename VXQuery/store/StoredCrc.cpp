// A 32-bit read of the column would turn a value the recorder never wrote as a checksum into
// another, valid-looking one, whose totals belong to another executable.
#include "StoredCrc.h"

#include "vxshared/StoreConnection.h"
#include "vxshared/TraceLog.h"

#include <limits>

std::optional<std::uint32_t> ReadStoredCrc(const StoreStatement& row, int column,
                                           const char* module) {
    const std::optional<std::int64_t> crc = row.ColumnInteger(column);
    if (crc && *crc >= 0 && *crc <= std::numeric_limits<std::uint32_t>::max()) {
        return static_cast<std::uint32_t>(*crc);
    }
    if (!row.ColumnIsNull(column)) {
        WriteTrace("Invalid CRC", __LINE__, module);
    }
    return std::nullopt;
}
