// Reading the engine's store text, "YYYY-MM-DD HH:MM:SS", as fast as the store delivers it: the
// canonical form is read directly, anything else goes to time_from_string, so both give the
// same time and fail on the same texts.
#pragma once

#include "vxshared/TimeText.h"

#include <cstdint>
#include <optional>

// False for a null text or one time_from_string cannot read; the result is then left as it was.
bool ReadStoreTime(const char* text, Time& result);

// The second of a text in the engine's own form that ReadStoreTime reads directly, counted from
// the first second of 1970 (two of them differ by exactly as many seconds as the times they
// read); nothing for any other text, which ReadStoreTime reads, or refuses, the long way. A sum
// over many rows takes no time value for each.
std::optional<std::int64_t> CanonicalSecond(const char* text);

// Whole seconds as a duration; hours and seconds apart, since the platform's long may hold 32
// bits only.
Duration DurationOfSeconds(std::int64_t seconds);
