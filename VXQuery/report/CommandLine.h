// The report tool's command line, read into a plain value before anything touches the store.
#pragma once

#include "ReportFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ReportCommand { Help, Version, Runs, Totals, Find, Check, Render };

// Where find looks from its time: runs that begin after it, or that end before it. Without either
// it looks from the beginning of the store.
enum class FindDirection { FromStart, After, Before };

// Each time is in the store's DATETIME form "YYYY-MM-DD HH:MM:SS"; a field a command does not take
// keeps its default.
struct CommandLine {
    ReportCommand command = ReportCommand::Help;
    std::string storePath;               // empty: vx.db beside the program
    std::optional<ReportFormat> format;  // unset: chosen by ChooseReportFormat when writing
    std::string from;                    // runs, totals
    std::string to;                      // runs, totals
    std::string text;                    // runs and totals: --match; find: TEXT
    FindDirection direction = FindDirection::FromStart;  // find
    std::string time;                                    // find: the time of --after or --before
    std::int32_t limit = 10;                             // find
    bool full = false;                                   // check
    std::string at;                                      // render
    std::int32_t width = 1260;                           // render: the frame's width in pixels
    std::string out;                                     // render: the PNG file
};

// The narrowest and widest frame render draws: one minute, and the most a window's width can be.
inline constexpr std::int32_t RenderWidthMin = 60;
inline constexpr std::int32_t RenderWidthMax = 32767;

// What the arguments asked for, or the one line that says why they cannot be used (the status is
// then ExitUsage); an argument it repeats shows as TerminalText gives it.
struct ParsedCommandLine {
    std::optional<CommandLine> line;
    std::string error;
};

// Reads the arguments after the program's name. Options may come in any order after the command;
// --store before or after it; --help or -h wherever an option may stand asks for the usage, and
// --version for the version. "--"
// ends the options: the arguments after it are the command's name or its other arguments.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The usage, for --help on standard output.
const char* UsageText();
