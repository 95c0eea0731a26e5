// The total run time of one executable over the whole store: the summed length of every ended
// run that carries its CRC, as "HH:MM:SS" or, beyond 24 hours, "N days HH:MM:SS".
#pragma once

#include <cstdint>
#include <string>

std::string DurationSummary(std::uint32_t crc);
