// The report tool's commands on the large generated store, each beside the best single statement
// for the same answer in the sqlite3 shell.
#pragma once

#include "vxshared/TimeText.h"

#include <string>

// Registers: the runs of the day of middle, the totals of its year, a search for a frequent
// program from middle on, and the quick check, each through the tool's own entry with its output
// written and dropped.
void RegisterReportBenchmarks(const std::string& storePath, const Time& middle);
