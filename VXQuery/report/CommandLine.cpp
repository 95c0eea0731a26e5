// Reads the report tool's arguments in two passes: first which options were given with which
// values (each option known, allowed for the command and given once), then what each command needs
// of them, so that every misuse is one line naming it.
#include "CommandLine.h"

#include "ReportTime.h"
#include "TerminalText.h"

#include <limits>
#include <map>
#include <string>

namespace {

struct CommandName {
    const char* name;
    ReportCommand command;
};

const CommandName commandNames[] = {{"runs", ReportCommand::Runs},
                                    {"totals", ReportCommand::Totals},
                                    {"find", ReportCommand::Find},
                                    {"check", ReportCommand::Check},
                                    {"render", ReportCommand::Render}};

struct OptionRule {
    const char* name;
    bool takesValue;
    std::vector<ReportCommand> commands;  // empty: every command, and before the command too
};

const std::vector<OptionRule>& OptionRules() {
    using C = ReportCommand;
    static const std::vector<OptionRule> rules = {
        {"--store", true, {}},
        {"--from", true, {C::Runs, C::Totals}},
        {"--to", true, {C::Runs, C::Totals}},
        {"--match", true, {C::Runs, C::Totals}},
        {"--format", true, {C::Runs, C::Totals, C::Find}},
        {"--after", true, {C::Find}},
        {"--before", true, {C::Find}},
        {"--limit", true, {C::Find}},
        {"--full", false, {C::Check}},
        {"--at", true, {C::Render}},
        {"--width", true, {C::Render}},
        {"--out", true, {C::Render}},
    };
    return rules;
}

const OptionRule* FindOptionRule(const std::string& name) {
    for (const auto& rule : OptionRules()) {
        if (name == rule.name) {
            return &rule;
        }
    }
    return nullptr;
}

bool IsOption(const std::string& argument) {
    return argument.rfind("--", 0) == 0;
}

// What was typed, in quotes, as an error line can show it.
std::string Quoted(const std::string& text) {
    return "\"" + TerminalText(text) + "\"";
}

// The options given (name to value, "" for a flag), the command and its other arguments.
struct GivenArguments {
    std::optional<ReportCommand> command;
    std::string commandName;
    std::map<std::string, std::string> options;
    std::vector<std::string> operands;
    // --help or --version, which answer whatever else was given.
    std::optional<ReportCommand> asked;
};

// Reads one option at arguments[at]; moves at past its value. An error line, or "".
std::string TakeOption(const std::vector<std::string>& arguments, std::size_t& at,
                       GivenArguments& given) {
    const std::string& name = arguments[at];
    const OptionRule* rule = FindOptionRule(name);
    if (rule == nullptr) {
        return "vxreport: unknown option " + TerminalText(name);
    }
    if (!rule->commands.empty()) {
        if (!given.command) {
            return "vxreport: " + name + " must follow the command";
        }
        bool allowed = false;
        for (const auto command : rule->commands) {
            allowed = allowed || command == *given.command;
        }
        if (!allowed) {
            return "vxreport: " + given.commandName + " takes no option " + name;
        }
    }
    if (given.options.count(name) != 0) {
        return "vxreport: " + name + " given twice";
    }
    std::string value;
    if (rule->takesValue) {
        // An option where the value should be means the value was left out.
        if (at + 1 >= arguments.size() || IsOption(arguments[at + 1])) {
            return "vxreport: " + name + " needs a value";
        }
        value = arguments[++at];
    }
    given.options[name] = value;
    return {};
}

// Reads an argument that is not an option: the command's name, or after it one of the command's
// other arguments. An error line, or "".
std::string TakeWord(const std::string& argument, GivenArguments& given) {
    if (given.command) {
        given.operands.push_back(argument);
        return {};
    }
    for (const auto& known : commandNames) {
        if (argument == known.name) {
            given.command = known.command;
        }
    }
    if (!given.command) {
        return "vxreport: unknown command " + Quoted(argument);
    }
    given.commandName = argument;
    return {};
}

// An error line, or "" when the arguments were read into given. "--" ends the options: every
// argument after it is a word, so that a text to find may begin with dashes.
std::string ReadArguments(const std::vector<std::string>& arguments, GivenArguments& given) {
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        std::string error;
        if (optionsEnded) {
            error = TakeWord(argument, given);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            given.asked = ReportCommand::Help;
            return {};
        } else if (argument == "--version") {
            given.asked = ReportCommand::Version;
            return {};
        } else if (IsOption(argument)) {
            error = TakeOption(arguments, at, given);
        } else {
            error = TakeWord(argument, given);
        }
        if (!error.empty()) {
            return error;
        }
    }
    return given.command ? "" : "vxreport: no command given (vxreport --help shows the usage)";
}

// Reads the options a command was given into a command line. Each step does nothing once one has
// failed, so that a command reads as the plain list of what it needs and the first misuse is told.
class CommandReader {
  public:
    CommandReader(const GivenArguments& given, CommandLine& line) : given_(given), line_(line) {}

    const std::string& Error() const { return error_; }

    void ReadSpan() {
        TakeOperands(0, "");
        Require("--from", "TIME");
        Require("--to", "TIME");
        ReadTime("--from", line_.from);
        ReadTime("--to", line_.to);
        // The texts have one fixed width, so their order is the times' order.
        if (error_.empty() && line_.from > line_.to) {
            Fail("vxreport: --from " + Quoted(line_.from) + " is later than --to " +
                 Quoted(line_.to));
        }
        ReadText("--match", line_.text);
        ReadFormat();
    }

    void ReadFind() {
        if (Has("--after") && Has("--before")) {
            Fail("vxreport: find takes --after or --before, not both");
        }
        TakeOperands(1, "TEXT");
        if (Has("--after")) {
            line_.direction = FindDirection::After;
            ReadTime("--after", line_.time);
        } else if (Has("--before")) {
            line_.direction = FindDirection::Before;
            ReadTime("--before", line_.time);
        }
        ReadNumber("--limit", 1, std::numeric_limits<std::int32_t>::max(), line_.limit);
        ReadFormat();
    }

    void ReadCheck() {
        TakeOperands(0, "");
        line_.full = Has("--full");
    }

    void ReadRender() {
        TakeOperands(0, "");
        Require("--at", "TIME");
        Require("--out", "FILE.png");
        ReadTime("--at", line_.at);
        ReadNumber("--width", RenderWidthMin, RenderWidthMax, line_.width);
        ReadText("--out", line_.out);
    }

  private:
    bool Has(const char* name) const { return given_.options.count(name) != 0; }
    const std::string& Value(const char* name) const { return given_.options.at(name); }

    void Fail(const std::string& error) {
        if (error_.empty()) {
            error_ = error;
        }
    }

    // The command's arguments that are not options: count of them, what they are called.
    void TakeOperands(std::size_t count, const char* what) {
        if (given_.operands.size() > count) {
            Fail("vxreport: unexpected argument " + Quoted(given_.operands[count]));
        } else if (given_.operands.size() < count) {
            Fail("vxreport: " + given_.commandName + " needs " + what);
        } else if (count == 1) {
            line_.text = given_.operands.front();
        }
    }

    void Require(const char* name, const char* what) {
        if (!Has(name)) {
            Fail("vxreport: " + given_.commandName + " needs " + name + " " + what);
        }
    }

    void ReadText(const char* name, std::string& result) {
        if (error_.empty() && Has(name)) {
            result = Value(name);
        }
    }

    void ReadTime(const char* name, std::string& result) {
        if (!error_.empty()) {
            return;
        }
        const auto time = ReadReportTime(Value(name));
        if (!time) {
            Fail(TimeErrorText(Value(name)));
            return;
        }
        result = *time;
    }

    // Decimal digits only, no sign, within [low, high]; the default stays when not given.
    void ReadNumber(const char* name, std::int32_t low, std::int32_t high, std::int32_t& result) {
        if (!error_.empty() || !Has(name)) {
            return;
        }
        const std::string& text = Value(name);
        // Ten digits at most, so that the number read always fits.
        const bool digits = !text.empty() && text.size() <= 10 &&
                            text.find_first_not_of("0123456789") == std::string::npos;
        const std::int64_t value = digits ? std::stoll(text) : -1;
        if (value < low || value > high) {
            Fail("vxreport: " + std::string(name) + " must be a whole number from " +
                 std::to_string(low) + " to " + std::to_string(high) + ", not " + Quoted(text));
            return;
        }
        result = static_cast<std::int32_t>(value);
    }

    void ReadFormat() {
        if (!error_.empty() || !Has("--format")) {
            return;
        }
        line_.format = ReadReportFormat(Value("--format"));
        if (!line_.format) {
            Fail("vxreport: unknown format " + Quoted(Value("--format")) +
                 ": use table, csv or json");
        }
    }

    const GivenArguments& given_;
    CommandLine& line_;
    std::string error_;
};

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    GivenArguments given;
    const std::string error = ReadArguments(arguments, given);
    if (!error.empty()) {
        return {std::nullopt, error};
    }
    CommandLine line;
    if (given.asked) {
        line.command = *given.asked;
        return {line, {}};
    }
    line.command = *given.command;
    if (given.options.count("--store") != 0) {
        // An empty path would silently stand for the default store.
        line.storePath = given.options.at("--store");
        if (line.storePath.empty()) {
            return {std::nullopt, "vxreport: --store needs a value"};
        }
    }
    CommandReader reader(given, line);
    switch (line.command) {
        case ReportCommand::Runs:
        case ReportCommand::Totals:
            reader.ReadSpan();
            break;
        case ReportCommand::Find:
            reader.ReadFind();
            break;
        case ReportCommand::Check:
            reader.ReadCheck();
            break;
        case ReportCommand::Render:
            reader.ReadRender();
            break;
        case ReportCommand::Help:
        case ReportCommand::Version:
            break;
    }
    if (!reader.Error().empty()) {
        return {std::nullopt, reader.Error()};
    }
    return {line, {}};
}

const char* UsageText() {
    return "vxreport [--store PATH] COMMAND [OPTIONS]\n"
           "vxreport --version\n"
           "  runs   --from TIME --to TIME [--match TEXT] [--format table|csv|json]\n"
           "  totals --from TIME --to TIME [--match TEXT] [--format table|csv|json]\n"
           "  find   TEXT [--after TIME | --before TIME] [--limit N] [--format table|csv|json]\n"
           "  check  [--full]\n"
           "  render --at TIME [--width PIXELS] --out FILE.png        (Windows; under Wine on "
           "Linux)\n"
           "\n"
           "TIME is YYYY-MM-DD, YYYY-MM-DD HH:MM or YYYY-MM-DD HH:MM:SS (a T may stand for the\n"
           "space), in the store's own clock. --store defaults to vx.db beside the program.\n"
           "-- ends the options: vxreport find -- --x looks for \"--x\".\n";
}
