// Finding the runs of a program across the whole store: the ended runs whose path holds a text,
// from a point in time on, in creation order (ties by ID), forwards or backwards.
#pragma once

#include "SpanRuns.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RunSearch {
    // "Contains" as PathContains: ASCII letters without regard to case, other bytes as they are;
    // an empty text finds every run.
    std::string text;
    // Backwards: the runs before the time, latest first; else the runs after it, earliest first.
    bool backwards = false;
    // Creation strictly after (or, backwards, before) this time in DATETIME form, or at it too
    // when atTime; nothing: from the store's beginning (or, backwards, its end).
    std::optional<std::string> time;
    bool atTime = false;
    // The runs after (or, backwards, before) the run of this ID in creation order, ties by ID:
    // where a search for the next run of a program goes on from the one found last.
    std::optional<std::int64_t> fromRun;
    std::int32_t limit = 10;
};

// The runs the search finds, at most its limit, in its order. Reports as VXQuery.
std::vector<SpanRun> FindRuns(const Store& store, const RunSearch& search);

// The same in steps of at most rowsPerStep rowids, each its own read of the store, and one read of
// the runs the steps found; nothing when a step fails. What a viewer searches with, beside a
// recorder that must get the store within its short wait.
inline constexpr std::int64_t SearchStepRows = 262144;
std::vector<SpanRun> FindRunsInSteps(const Store& store, const RunSearch& search,
                                     std::int64_t rowsPerStep = SearchStepRows);
