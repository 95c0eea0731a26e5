// The total run time of one executable over the whole store: the summed length of every ended
// run that carries its CRC, as "HH:MM:SS" or, beyond 24 hours, "N days HH:MM:SS".
#pragma once

#include "vxshared/StoreConnection.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

class RunIndex;

std::string DurationSummary(const Store& store, std::uint32_t crc);

// The same on the index's store, from the totals the index holds when it answers within wait; the
// engine still sums the runs whose values the index leaves to it, reporting what they hold as the
// literal summary does. Nothing when the index gives no answer.
std::optional<std::string> IndexedDurationSummary(std::uint32_t crc, RunIndex& index,
                                                  std::chrono::milliseconds wait);

// The index's answer when it gives one within wait, else the literal summary of its store.
std::string DurationSummary(std::uint32_t crc, RunIndex& index, std::chrono::milliseconds wait);
