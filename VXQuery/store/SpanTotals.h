// What each executable's runs come to within a span, summed by the engine in one statement: a
// year of millions of runs costs one scan, not one parsed row a run.
#pragma once

#include "SpanRuns.h"

#include <string>
#include <vector>

// TotalsByPath of the runs RunsOfSpan gives, those whose path contains match (as PathContains
// compares; an empty match keeps every run), in path order. Reports as VXQuery.
std::vector<PathTotal> TotalsOfSpan(const Store& store, const Time& start, const Time& end,
                                    const std::string& match);
