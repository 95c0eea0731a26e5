// How a benchmark of ours is set beside the sqlite3 shell running the same SQL, and the settings
// every case shares.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

double Median(std::vector<double> values);

// Each iteration runs our operation and then the shell on the same SQL, so that both meet the same
// load of the machine; the medians of both and their ratios become the case's counters
// (vexlog_ms, sqlite3_ms, ratio, cpu_ratio).
void Compare(benchmark::State& state, const std::string& storePath,
             const std::vector<std::string>& sql, const std::function<void()>& operation);

// Our time is measured by hand, the shell's run in between is not; a fixed number of rounds
// gives medians of the same weight for every case.
void Settings(benchmark::internal::Benchmark* benchmark);
