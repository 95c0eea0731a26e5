// The yardstick of the benchmarks: the same SQL run by the sqlite3 shell on the same file, timed
// by the shell itself, so that the shell's start and its output are not counted.
#pragma once

#include <string>
#include <vector>

struct ShellTime {
    double real = -1;  // seconds; negative when the shell could not be run
    double cpu = -1;   // user and system seconds
};

// What the shell reports (".timer on") for running the statements, summed; rows go to /dev/null.
// The statements run twice in one shell process and only the second round counts, so that the
// shell's heap and the engine's code are as warm as in the benchmark program.
ShellTime TimeInShell(const std::string& storePath, const std::vector<std::string>& statements);
