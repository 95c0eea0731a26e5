/*
 * Tests ParseCommandLine, which turns the tool's arguments into a CommandLine or a one-line error.
 * Successful parses are compared through Describe, which prints every field into one string, so
 * any difference in any field shows. Failures are checked by their exact message, which repeats
 * what was typed with control bytes escaped and long values cut to TerminalValueLength. Help and
 * version are parsed as commands that can appear wherever an option may.
 */
#include "VXQuery/report/CommandLine.h"
#include "VXQuery/report/TerminalText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Arguments = std::vector<std::string>;

// Expects no error and otherwise returns a default CommandLine. A failed parse therefore shows up
// both as the error and as a field mismatch.
CommandLine Parsed(const Arguments& arguments) {
    const auto parsed = ParseCommandLine(arguments);
    EXPECT_EQ(parsed.error, "");
    return parsed.line.value_or(CommandLine{});
}

// The command line in one text, so that a table of cases can compare every field at once.
std::string Describe(const CommandLine& line) {
    // A missing format prints as -1. Enums print as integers, so a mismatch shows numbers rather
    // than names.
    std::ostringstream out;
    out << "command " << static_cast<int>(line.command) << " store [" << line.storePath
        << "] format " << (line.format ? static_cast<int>(*line.format) : -1) << " from ["
        << line.from << "] to [" << line.to << "] text [" << line.text << "] direction "
        << static_cast<int>(line.direction) << " time [" << line.time << "] limit " << line.limit
        << " full " << line.full << " at [" << line.at << "] width " << line.width << " out ["
        << line.out << "]";
    return out.str();
}

// Times come back normalised to YYYY-MM-DD HH:MM:SS. A date alone gets 00:00:00, HH:MM gets :00,
// and a T between date and time is accepted.
TEST(CommandLineTest, ReadsEachCommandWithItsOptionsInAnyOrder) {
    CommandLine runs;
    runs.command = ReportCommand::Runs;
    runs.from = "2013-04-29 00:00:00";
    runs.to = "2013-04-29 10:30:00";
    // Each expected line copies a simpler one and changes only the fields its options set.
    CommandLine runsMatched = runs;
    runsMatched.text = "Note";
    runsMatched.format = ReportFormat::Json;
    runsMatched.storePath = "D:\\other.db";
    CommandLine totals = runs;
    totals.command = ReportCommand::Totals;
    totals.storePath = "x.db";
    CommandLine find;
    find.command = ReportCommand::Find;
    find.text = "setup";
    CommandLine findAfter = find;
    findAfter.direction = FindDirection::After;
    findAfter.time = "2013-04-29 10:00:00";
    findAfter.limit = 1;
    findAfter.format = ReportFormat::Table;
    CommandLine findBefore = find;
    // A single-dash word such as -x, other than -h, is taken as TEXT without needing --.
    findBefore.text = "-x";
    findBefore.direction = FindDirection::Before;
    findBefore.time = "2013-05-01 00:00:00";
    // The upper bound of --limit, which is accepted.
    findBefore.limit = 2147483647;
    CommandLine findDashes = find;
    findDashes.text = "--x";
    CommandLine findHelp = find;
    findHelp.text = "--help";
    CommandLine check;
    check.command = ReportCommand::Check;
    CommandLine checkFull = check;
    checkFull.full = true;
    CommandLine render;
    render.command = ReportCommand::Render;
    render.at = "2013-04-29 10:00:00";
    render.out = "w.png";
    CommandLine renderNarrow = render;
    // 60 and 32767 are the two ends of the accepted --width range.
    renderNarrow.width = 60;
    CommandLine renderWide = render;
    renderWide.width = 32767;

    // --store may come before or after the command, and options after the command may come in any
    // order. A word starting with two dashes becomes TEXT only after --, and -- may even come
    // before the command. "--help" after -- is TEXT, not a request for help.
    const struct {
        Arguments arguments;
        const CommandLine& line;
    } cases[] = {
        {{"runs", "--from", "2013-04-29", "--to", "2013-04-29 10:30"}, runs},
        {{"runs", "--to", "2013-04-29T10:30:00", "--from", "2013-04-29"}, runs},
        {{"runs", "--from", "2013-04-29", "--to", "2013-04-29 10:30"}, runs},
        {{"--store", "D:\\other.db", "runs", "--format", "json", "--match", "Note", "--from",
          "2013-04-29", "--to", "2013-04-29 10:30"},
         runsMatched},
        {{"runs", "--match", "Note", "--from", "2013-04-29", "--store", "D:\\other.db", "--to",
          "2013-04-29 10:30", "--format", "json"},
         runsMatched},
        {{"totals", "--from", "2013-04-29", "--to", "2013-04-29 10:30", "--store", "x.db"}, totals},
        {{"find", "setup"}, find},
        {{"find", "--limit", "1", "setup", "--after", "2013-04-29 10:00", "--format", "table"},
         findAfter},
        {{"find", "-x", "--before", "2013-05-01", "--limit", "2147483647"}, findBefore},
        {{"find", "--before", "2013-05-01", "--limit", "2147483647", "--", "-x"}, findBefore},
        {{"find", "--", "--x"}, findDashes},
        {{"--", "find", "--x"}, findDashes},
        {{"find", "--", "--help"}, findHelp},
        {{"check"}, check},
        {{"check", "--full"}, checkFull},
        {{"render", "--out", "w.png", "--at", "2013-04-29 10:00"}, render},
        {{"render", "--at", "2013-04-29 10:00", "--width", "60", "--out", "w.png"}, renderNarrow},
        {{"render", "--at", "2013-04-29 10:00", "--width", "32767", "--out", "w.png"}, renderWide},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Describe(Parsed(c.arguments)), Describe(c.line))
            << ::testing::PrintToString(c.arguments);
    }
}

TEST(CommandLineTest, ASpanOfNoLengthIsAnAnswerAndAReversedOneIsAMistake) {
    // A span whose ends are equal is accepted.
    const auto same = Parsed({"runs", "--from", "2013-04-29 10:00", "--to", "2013-04-29 10:00"});
    EXPECT_EQ(same.from, same.to);
    // A --from one second after --to is rejected. The message shows both times normalised, so
    // "10:00" reads as "10:00:00".
    EXPECT_EQ(
        ParseCommandLine({"totals", "--from", "2013-04-29 10:00:01", "--to", "2013-04-29 10:00"})
            .error,
        "vxreport: --from \"2013-04-29 10:00:01\" is later than --to \"2013-04-29 10:00:00\"");
}

TEST(CommandLineTest, HelpAndVersionWhereverAnOptionMayStand) {
    // -h or --help wins even after "--at 2013", a time that would not parse. --version likewise
    // wins after other options.
    const struct {
        Arguments arguments;
        ReportCommand asked;
    } cases[] = {
        {{"--help"}, ReportCommand::Help},
        {{"-h"}, ReportCommand::Help},
        {{"runs", "--help"}, ReportCommand::Help},
        {{"--store", "x.db", "find", "-h"}, ReportCommand::Help},
        {{"render", "--at", "2013", "-h"}, ReportCommand::Help},
        {{"--version"}, ReportCommand::Version},
        {{"check", "--full", "--version"}, ReportCommand::Version},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseCommandLine(c.arguments);
        ASSERT_TRUE(parsed.line) << parsed.error;
        EXPECT_EQ(parsed.line->command, c.asked) << ::testing::PrintToString(c.arguments);
    }
    // The usage text must carry the find line with its two exclusive time options.
    EXPECT_NE(std::string(UsageText()).find("  find   TEXT [--after TIME | --before TIME]"),
              std::string::npos);
}

TEST(CommandLineTest, EveryMisuseIsOneLineNamingIt) {
    // 100000 bytes, so the message shows the cut: TerminalValueLength bytes, then "..." and the
    // full length in bytes.
    const std::string huge(100000, 'b');
    // Commands are case-sensitive, and --opt=value is not split. Options other than --store must
    // follow the command. A following word that starts with -- counts as a missing value, and so
    // does an empty --store. Feb 30 and hour 24 are rejected. --limit takes only plain digits in
    // range: no sign, no fraction, nothing past 2147483647. After --, option-like words are plain
    // arguments, so a --store there is read as the command.
    const struct {
        Arguments arguments;
        std::string error;
    } cases[] = {
        {{}, "vxreport: no command given (vxreport --help shows the usage)"},
        {{"--store", "x.db"}, "vxreport: no command given (vxreport --help shows the usage)"},
        {{"list"}, "vxreport: unknown command \"list\""},
        {{"RUNS"}, "vxreport: unknown command \"RUNS\""},
        {{"runs", "--frm", "2013-04-29"}, "vxreport: unknown option --frm"},
        {{"runs", "--from=2013-04-29"}, "vxreport: unknown option --from=2013-04-29"},
        {{"--from", "2013-04-29", "runs"}, "vxreport: --from must follow the command"},
        {{"runs", "--limit", "3"}, "vxreport: runs takes no option --limit"},
        {{"check", "--format", "csv"}, "vxreport: check takes no option --format"},
        {{"find", "x", "--full"}, "vxreport: find takes no option --full"},
        {{"runs", "--from"}, "vxreport: --from needs a value"},
        {{"runs", "--from", "--to", "2013-04-29"}, "vxreport: --from needs a value"},
        {{"runs", "--store"}, "vxreport: --store needs a value"},
        {{"--store", "", "check"}, "vxreport: --store needs a value"},
        {{"runs", "--from", "2013-04-29", "--from", "2013-04-30"}, "vxreport: --from given twice"},
        {{"runs", "--to", "2013-04-29"}, "vxreport: runs needs --from TIME"},
        {{"totals", "--from", "2013-04-29"}, "vxreport: totals needs --to TIME"},
        {{"runs", "--from", "2026-02-30", "--to", "2026-03-01"},
         "vxreport: cannot read time \"2026-02-30\": use YYYY-MM-DD, YYYY-MM-DD HH:MM or "
         "YYYY-MM-DD HH:MM:SS"},
        {{"runs", "--from", "2026-02-01", "--to", "2026-03-01 24:00"},
         "vxreport: cannot read time \"2026-03-01 24:00\": use YYYY-MM-DD, YYYY-MM-DD HH:MM or "
         "YYYY-MM-DD HH:MM:SS"},
        {{"runs", "--from", "2026-02-01", "--to", "2026-03-01", "extra"},
         "vxreport: unexpected argument \"extra\""},
        {{"runs", "--from", "2026-02-01", "--to", "2026-03-01", "--format", "xml"},
         "vxreport: unknown format \"xml\": use table, csv or json"},
        {{"find"}, "vxreport: find needs TEXT"},
        {{"find", "--limit", "5"}, "vxreport: find needs TEXT"},
        {{"find", "a", "b"}, "vxreport: unexpected argument \"b\""},
        {{"find", "a", "--after", "2013-04-29", "--before", "2013-04-30"},
         "vxreport: find takes --after or --before, not both"},
        {{"find", "a", "--after", "yesterday"},
         "vxreport: cannot read time \"yesterday\": use YYYY-MM-DD, YYYY-MM-DD HH:MM or "
         "YYYY-MM-DD HH:MM:SS"},
        {{"find", "a", "--limit", "0"},
         "vxreport: --limit must be a whole number from 1 to 2147483647, not \"0\""},
        {{"find", "a", "--limit", "-3"},
         "vxreport: --limit must be a whole number from 1 to 2147483647, not \"-3\""},
        {{"find", "a", "--limit", "+3"},
         "vxreport: --limit must be a whole number from 1 to 2147483647, not \"+3\""},
        {{"find", "a", "--limit", "2.5"},
         "vxreport: --limit must be a whole number from 1 to 2147483647, not \"2.5\""},
        {{"find", "a", "--limit", "2147483648"},
         "vxreport: --limit must be a whole number from 1 to 2147483647, not \"2147483648\""},
        {{"find", "a", "--limit", "99999999999999999999"},
         "vxreport: --limit must be a whole number from 1 to 2147483647, not "
         "\"99999999999999999999\""},
        {{"find", "a", "--limit", ""},
         "vxreport: --limit must be a whole number from 1 to 2147483647, not \"\""},
        {{"check", "now"}, "vxreport: unexpected argument \"now\""},
        {{"render", "--out", "w.png"}, "vxreport: render needs --at TIME"},
        {{"render", "--at", "2013-04-29"}, "vxreport: render needs --out FILE.png"},
        {{"render", "--at", "2013-04-29", "--out", "w.png", "--width", "59"},
         "vxreport: --width must be a whole number from 60 to 32767, not \"59\""},
        {{"render", "--at", "2013-04-29", "--out", "w.png", "--width", "32768"},
         "vxreport: --width must be a whole number from 60 to 32767, not \"32768\""},
        {{"render", "--at", "2013-04-29", "--out", "w.png", "--width", "wide"},
         "vxreport: --width must be a whole number from 60 to 32767, not \"wide\""},
        {{"find", "--", "a", "--limit", "3"}, "vxreport: unexpected argument \"--limit\""},
        {{"--", "--store", "x.db", "check"}, "vxreport: unknown command \"--store\""},
        {{"find", "--"}, "vxreport: find needs TEXT"},
        // What was typed is repeated with its control bytes escaped, and cut when long.
        {{"list\nrm -rf"}, "vxreport: unknown command \"list\\x0arm -rf\""},
        {{"runs", "--fr\x1b[2Jm"}, "vxreport: unknown option --fr\\x1b[2Jm"},
        {{"runs", "--from", "2013\r04", "--to", "2013-04-30"},
         "vxreport: cannot read time \"2013\\x0d04\": use YYYY-MM-DD, YYYY-MM-DD HH:MM or "
         "YYYY-MM-DD HH:MM:SS"},
        {{"find", "a", "--limit", "\a7"},
         "vxreport: --limit must be a whole number from 1 to 2147483647, not \"\\x077\""},
        {{"find", "a", "--format", "csv\n"},
         "vxreport: unknown format \"csv\\x0a\": use table, csv or json"},
        {{"find", "a", huge},
         "vxreport: unexpected argument \"" + std::string(TerminalValueLength, 'b') +
             "...[100000 bytes]\""},
        {{huge},
         "vxreport: unknown command \"" + std::string(TerminalValueLength, 'b') +
             "...[100000 bytes]\""},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseCommandLine(c.arguments);
        EXPECT_FALSE(parsed.line) << c.error;
        EXPECT_EQ(parsed.error, c.error);
        // Even input that held a newline yields a one-line message, because control bytes are
        // escaped.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

}  // namespace
