/*
 * Pins the parser's results, the usage layout and the printed answers, mostly against the made-up
 * table kLine, so that the expected texts do not move with the real programs. Two parameterised
 * suites run rows of words through parseCommandLine, one looking at the parsed value and the other
 * at the streams and the status. The operand tests use real tables because kLine, with no minimum
 * and a maximum of one, can reach neither "missing arguments" nor "unexpected argument".
 */
#include "cli/options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/programs.h"

namespace tpd {
namespace {

// A program with a flag, an option with a value and at most one operand.
const CommandLine kLine{
    .program = "prog",
    .version = "1.2.3",
    .operands = "[FILE]",
    .minOperands = 0,
    .maxOperands = 1,
    .summary = "Does a thing.",
    .options = {{"raw", 'r', "", "raw output"}, {"design", 0, "FILE", "read the design"},
                {"author", 0, "NAME", "the author", true}},
    .epilogue = "Exit status:\n  0  done\n",
};

using Action = ParsedCommandLine::Action;

// One command line and its expected result. The name becomes part of the test's name, so it must
// be unique within the suite and made of letters and digits. Error rows leave options and operands
// empty because these are not compared for them; the error text is compared for every row and is
// "" when no fault is expected.
struct ParseCase {
  const char* name;
  std::vector<const char*> args;  // after the program name
  Action action;
  std::map<std::string, std::string, std::less<>> options;
  std::vector<std::string> operands;
  std::string error;
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsTheLine) {
  const ParseCase& c = GetParam();
  // Slot 0 holds the program name, which the parser skips. No null pointer ends the array, so the
  // parser has to go by argc: for {"prog", "--design"} it finds i + 1 = 2 >= 2 and reports the
  // missing value without reading argv[2].
  std::vector<const char*> argv{"prog"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  ParsedCommandLine p = parseCommandLine(kLine, static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(p.action, c.action);
  EXPECT_EQ(p.error, c.error);
  if (c.action != Action::Error) {
    EXPECT_EQ(p.arguments.options, c.options);
    EXPECT_EQ(p.arguments.operands, c.operands);
  }
}

// Several rows carry an extra word for a reason. The "x" after "--design a.dat" shows that the
// value was consumed and scanning went on behind it. The two operands in the help row are one more
// than kLine allows, so the row would fail if the count were checked before help. Rows such as
// "-rh" and "--ver" hold the parser to exact names and single letters.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseTest,
    ::testing::Values(
        ParseCase{"Nothing", {}, Action::Run, {}, {}, ""},
        ParseCase{"FlagLongAndShort", {"--raw", "-r"}, Action::Run, {{"raw", ""}}, {}, ""},
        ParseCase{"ValueInTheSameWord", {"--design=a.dat"}, Action::Run, {{"design", "a.dat"}}, {}, ""},
        ParseCase{"ValueInTheNextWord", {"--design", "a.dat", "x"}, Action::Run,
                  {{"design", "a.dat"}}, {"x"}, ""},
        ParseCase{"LastValueWins", {"--design=a", "--design=b"}, Action::Run, {{"design", "b"}}, {}, ""},
        // An empty name would be nothing written and status 0.
        ParseCase{"EmptyValue", {"--design="}, Action::Error, {}, {}, "option '--design' needs a value"},
        ParseCase{"EmptyValueInTheNextWord", {"--design", ""}, Action::Error, {}, {},
                  "option '--design' needs a value"},
        // A text may be nothing: a script's empty variable leaves a blank cell.
        ParseCase{"EmptyText", {"--author="}, Action::Run, {{"author", ""}}, {}, ""},
        ParseCase{"EmptyTextInTheNextWord", {"--author", "", "x"}, Action::Run, {{"author", ""}}, {"x"}, ""},
        ParseCase{"TextMissing", {"--author"}, Action::Error, {}, {}, "option '--author' needs a value"},
        ParseCase{"EmptyOperand", {""}, Action::Error, {}, {}, "an empty argument"},
        ParseCase{"DashAloneIsAnOperand", {"-"}, Action::Run, {}, {"-"}, ""},
        ParseCase{"DoubleDashEndsTheOptions", {"--", "--raw"}, Action::Run, {}, {"--raw"}, ""},
        ParseCase{"Help", {"--help"}, Action::Help, {{"help", ""}}, {}, ""},
        ParseCase{"ShortHelp", {"-h"}, Action::Help, {{"help", ""}}, {}, ""},
        ParseCase{"Version", {"--version"}, Action::Version, {{"version", ""}}, {}, ""},
        ParseCase{"ShortVersion", {"-V"}, Action::Version, {{"version", ""}}, {}, ""},
        // Help is answered even when the rest of the line would be refused.
        ParseCase{"HelpBeatsVersionAndOperands", {"--version", "a", "b", "--help"}, Action::Help,
                  {{"help", ""}, {"version", ""}}, {"a", "b"}, ""},
        ParseCase{"UnknownLong", {"--colour"}, Action::Error, {}, {}, "unknown option '--colour'"},
        ParseCase{"UnknownShort", {"-x"}, Action::Error, {}, {}, "unknown option '-x'"},
        ParseCase{"ShortLettersTogether", {"-rh"}, Action::Error, {}, {}, "unknown option '-rh'"},
        ParseCase{"PrefixIsNotEnough", {"--ver"}, Action::Error, {}, {}, "unknown option '--ver'"},
        ParseCase{"SingleDashLong", {"-help"}, Action::Error, {}, {}, "unknown option '-help'"},
        ParseCase{"FlagWithAValue", {"--raw=1"}, Action::Error, {}, {}, "option '--raw' takes no value"},
        ParseCase{"ValueMissing", {"--design"}, Action::Error, {}, {}, "option '--design' needs a value"},
        ParseCase{"TooManyOperands", {"a", "b"}, Action::Error, {}, {}, "too many arguments"}),
    [](const auto& test) { return std::string(test.param.name); });

// The table of tpd sets no operand limits, so both are 0 and the fault can name the stray word
// instead of saying "too many arguments".
TEST(CommandLineOperands, ProgramWithoutOperandsNamesTheStrayOne) {
  const char* argv[] = {"tpd", "extra"};
  ParsedCommandLine p = parseCommandLine(tpdCommandLine(), 2, argv);
  EXPECT_EQ(p.action, Action::Error);
  EXPECT_EQ(p.error, "unexpected argument 'extra'");
}

// The schematic table needs two operands and gets only "5", so n = 1 falls below the minimum.
TEST(CommandLineOperands, TooFewAreRefused) {
  const char* argv[] = {"tpd-schematic", "5"};
  EXPECT_EQ(parseCommandLine(schematicCommandLine(), 2, argv).error, "missing arguments");
}

// Compares the whole text, spaces included. The widest form is "    --design=FILE" with 17
// characters, so "-r, --raw" with 9 is padded by 17 - 9 + 2 = 10 spaces before its help.
TEST(Usage, ListsEveryOptionAlignedThenTheEpilogue) {
  EXPECT_EQ(usageText(kLine),
            "Usage: prog [OPTION]... [FILE]\n"
            "Does a thing.\n"
            "\n"
            "Options:\n"
            "  -r, --raw          raw output\n"
            "      --design=FILE  read the design\n"
            "      --author=NAME  the author\n"
            "  -h, --help         print this help and exit\n"
            "  -V, --version      print the name and version and exit\n"
            "\n"
            "Exit status:\n"
            "  0  done\n");
}

// What one command line should print and return. With usageOnOut the usage is expected in place of
// `out`; with usageOnErr it is expected after errStart. A status of nullopt means the program
// should run.
struct Answer {
  const char* name;
  std::vector<const char*> args;
  std::optional<int> status;
  bool usageOnOut, usageOnErr;
  std::string out, errStart;
};

class AnswerTest : public ::testing::TestWithParam<Answer> {};

TEST_P(AnswerTest, PrintsAndGivesTheStatus) {
  const Answer& a = GetParam();
  std::vector<const char*> argv{"prog"};
  argv.insert(argv.end(), a.args.begin(), a.args.end());
  std::ostringstream out, err;
  auto status = answerCommandLine(kLine, parseCommandLine(kLine, argv.size(), argv.data()), out, err);
  EXPECT_EQ(status, a.status);
  // The expected usage comes from usageText itself, so these rows check which stream gets it, and
  // a change of layout fails only the usage test.
  EXPECT_EQ(out.str(), a.usageOnOut ? usageText(kLine) : a.out);
  EXPECT_EQ(err.str(), a.usageOnErr ? a.errStart + usageText(kLine) : a.errStart);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AnswerTest,
    ::testing::Values(Answer{"RunPrintsNothing", {"f"}, std::nullopt, false, false, "", ""},
                      Answer{"HelpOnStandardOutput", {"--help"}, 0, true, false, "", ""},
                      Answer{"VersionIsNameAndNumber", {"--version"}, 0, false, false,
                             "prog 1.2.3\n", ""},
                      Answer{"FaultThenUsageOnStandardError", {"--bad"}, 2, false, true, "",
                             "prog: unknown option '--bad'\n"}),
    [](const auto& test) { return std::string(test.param.name); });

// A version request that cannot be printed must give 1, distinct from the 0 of a printed answer
// and the 2 of a wrong command line.
TEST(AnswerFailedOutput, IsAFailure) {
  const char* argv[] = {"prog", "--version"};
  std::ostringstream out, err;
  // With badbit set beforehand the stream refuses each write, which stands in for a full disk or a
  // closed pipe.
  out.setstate(std::ios::badbit);
  EXPECT_EQ(answerCommandLine(kLine, parseCommandLine(kLine, 2, argv), out, err), 1);
  EXPECT_EQ(err.str(), "prog: cannot write to standard output\n");
}

}  // namespace
}  // namespace tpd
