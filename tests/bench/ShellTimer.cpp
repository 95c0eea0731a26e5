// Feeds the shell a script from a temporary file and reads its "Run Time:" lines back.
#include "ShellTimer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// A file name for the shell command line, inside single quotes.
std::string Quoted(const std::string& text) {
    // The text is wrapped in single quotes, and each quote inside becomes '\'' (close, escaped
    // quote, reopen): a'b becomes 'a'\''b'.
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::filesystem::path WriteScript(const std::vector<std::string>& statements) {
    const auto script = std::filesystem::temp_directory_path() / "vx_bench_shell.sql";
    std::ofstream file(script);
    // Rows go to /dev/null, and .timer makes the shell print one "Run Time:" line after each
    // statement.
    file << ".output /dev/null\n.timer on\n";
    // Every statement is written twice; TimeInShell counts only the second round.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& statement : statements) {
            file << statement << "\n";
        }
    }
    return script;
}

}  // namespace

ShellTime TimeInShell(const std::string& storePath, const std::vector<std::string>& statements) {
    const auto script = WriteScript(statements);
    const std::string command =
        "sqlite3 -batch " + Quoted(storePath) + " < " + Quoted(script.string());
    FILE* shell = popen(command.c_str(), "r");
    if (shell == nullptr) {
        return {};
    }
    // Starts at zero rather than at ShellTime's -1 defaults, because the second round's times are
    // added onto it.
    ShellTime secondRound{0, 0};
    std::size_t timed = 0;
    char line[256];
    while (std::fgets(line, sizeof line, shell) != nullptr) {
        double real = 0;
        double user = 0;
        double system = 0;
        // Lines that do not give all three numbers are skipped.
        if (std::sscanf(line, "Run Time: real %lf user %lf sys %lf", &real, &user, &system) != 3) {
            continue;
        }
        if (timed++ >= statements.size()) {
            secondRound.real += real;
            secondRound.cpu += user + system;
        }
    }
    const int status = pclose(shell);
    std::filesystem::remove(script);
    // A failing shell, or a timed-line count other than two rounds' worth, returns the -1 defaults
    // instead of a partial sum.
    return status == 0 && timed == 2 * statements.size() ? secondRound : ShellTime{};
}
