// Counts the program's own heap allocations (operator new), to show that a query allocates only
// for the runs it keeps and nothing for each row it merely reads.
#pragma once

#include <cstdint>

std::uint64_t AllocationCount();
