// The total run time of one executable over the whole store: the summed length of every ended
// run that carries its CRC, as a duration, and as the text "HH:MM:SS" or, beyond 24 hours,
// "N days HH:MM:SS".
#pragma once

#include "vxshared/StoreConnection.h"
#include "vxshared/TimeText.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

class RunIndex;

// The summed length of the ended runs of crc, whole seconds as DATETIME gives the times; a run
// whose times cannot be read is reported (dursum) and left out.
Duration TotalRunTime(const Store& store, std::uint32_t crc);

// The same on the index's store, from the totals the index holds when it answers within wait;
// the engine still sums the runs whose values the index leaves to it, reporting what they hold as
// the literal sum does. Nothing when the index gives no answer.
std::optional<Duration> IndexedTotalRunTime(std::uint32_t crc, RunIndex& index,
                                            std::chrono::milliseconds wait);

// The index's answer when it gives one within wait, else the literal sum over its store.
Duration TotalRunTime(std::uint32_t crc, RunIndex& index, std::chrono::milliseconds wait);

// A total as the details show it: "HH:MM:SS", or beyond 24 whole hours "N days HH:MM:SS" (the
// word is always "days"); a total below zero keeps its sign and gets no day count.
std::string DurationSummaryText(Duration total);

// The text of each total above.
std::string DurationSummary(const Store& store, std::uint32_t crc);
std::optional<std::string> IndexedDurationSummary(std::uint32_t crc, RunIndex& index,
                                                  std::chrono::milliseconds wait);
std::string DurationSummary(std::uint32_t crc, RunIndex& index, std::chrono::milliseconds wait);
