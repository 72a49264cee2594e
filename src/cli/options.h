// Command-line options from a table: each program lists its options once,
// and the parser, the usage text and --help/--version come from that list.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tpd {

struct Option {
  std::string_view name;      // the long form without "--"
  char letter = 0;            // the short form ("-h"), 0 when there is none
  std::string_view argument;  // the name of its value ("FILE"); empty for a flag
  std::string_view help;      // one line for the usage
  bool mayBeEmpty = false;    // a text, where nothing is a value too (a blank cell)
};

struct CommandLine {
  std::string_view program = {};
  std::string_view version = {};
  std::string_view operands = {};  // after the options in the synopsis ("C FILE.png")
  int minOperands = 0, maxOperands = 0;
  std::string_view summary = {};  // one line: what the program does
  std::vector<Option> options = {};  // --help and --version come on top of these
  std::string_view epilogue = {};  // run modes, exit statuses: printed after the options
};

// What the command line asked for; options by long name, flags with "".
struct Arguments {
  std::map<std::string, std::string, std::less<>> options;
  std::vector<std::string> operands;
  bool has(std::string_view name) const { return options.find(name) != options.end(); }
};

struct ParsedCommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  Arguments arguments;
  std::string error;  // for Error, the fault in one line
};

ParsedCommandLine parseCommandLine(const CommandLine& line, int argc, const char* const* argv);
std::string usageText(const CommandLine& line);
std::string versionText(const CommandLine& line);

// Help and version on `out` (status 0), a fault with the usage on `err`
// (status 2); nothing for a command line that runs the program.
std::optional<int> answerCommandLine(const CommandLine& line, const ParsedCommandLine& parsed,
                                     std::ostream& out, std::ostream& err);

}  // namespace tpd
