// Timing our operation and the shell's run of the same SQL, round by round.
#include "BenchCompare.h"

#include "ShellTimer.h"

#include <algorithm>
#include <chrono>
#include <ctime>

// Takes the values by copy, so sorting leaves the caller's order alone; the vector must not be
// empty. With an even count it gives the upper middle value: {4, 1, 3, 2} sorts to {1, 2, 3, 4}
// and gives 3.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

namespace {

// Processor time of the whole process, all its threads.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

void Compare(benchmark::State& state, const std::string& storePath,
             const std::vector<std::string>& sql, const std::function<void()>& operation) {
    std::vector<double> ours, oursCpu, shell, shellCpu;
    for (auto _ : state) {
        const auto startReal = std::chrono::steady_clock::now();
        const double startCpu = CpuSeconds();
        operation();
        const double cpu = CpuSeconds() - startCpu;
        const std::chrono::duration<double> real = std::chrono::steady_clock::now() - startReal;
        // Only our operation's wall time counts as the round's time; the shell's run below is left
        // out.
        state.SetIterationTime(real.count());
        const ShellTime bare = TimeInShell(storePath, sql);
        // A negative real time means the shell could not be run; the case stops before any counter
        // is set.
        if (bare.real < 0) {
            state.SkipWithError("the sqlite3 shell could not be run");
            return;
        }
        ours.push_back(real.count());
        oursCpu.push_back(cpu);
        shell.push_back(bare.real);
        shellCpu.push_back(bare.cpu);
    }
    state.counters["vexlog_ms"] = Median(ours) * 1e3;
    state.counters["sqlite3_ms"] = Median(shell) * 1e3;
    // Above 1 means ours is slower: 12 ms against 8 ms gives 1.5.
    state.counters["ratio"] = Median(ours) / Median(shell);
    state.counters["cpu_ratio"] = Median(oursCpu) / Median(shellCpu);
}

void Settings(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
}
