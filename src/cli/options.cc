/*
 * Checks argv word by word against a program's option table and renders the usage and version
 * texts from that table. parseCommandLine returns its outcome as a value: the first fault ends the
 * scan, otherwise the operand count is checked last. answerCommandLine turns that value into
 * printed text and an exit status, or into nullopt when the program is to run. Parser and usage
 * text both take their list from allOptions, so they know the same options.
 */
#include "cli/options.h"

#include <algorithm>

namespace tpd {
namespace {

const Option kHelp{"help", 'h', "", "print this help and exit"};
const Option kVersion{"version", 'V', "", "print the name and version and exit"};

// The built-ins go last, so the usage lists them last and a program's own 'h' or 'V' would be
// found before them.
std::vector<Option> allOptions(const CommandLine& line) {
  std::vector<Option> all = line.options;
  all.push_back(kHelp);
  all.push_back(kVersion);
  return all;
}

// The result points into `all`, which has to outlive it; parseCommandLine keeps its vector for the
// whole scan.
const Option* findLong(const std::vector<Option>& all, std::string_view name) {
  for (const Option& o : all)
    if (o.name == name) return &o;
  return nullptr;
}

const Option* findLetter(const std::vector<Option>& all, char letter) {
  for (const Option& o : all)
    if (letter != 0 && o.letter == letter) return &o;
  return nullptr;
}

// Starts from a fresh result, so options and operands gathered before the fault are dropped.
ParsedCommandLine fault(std::string message) {
  ParsedCommandLine p;
  p.action = ParsedCommandLine::Action::Error;
  p.error = std::move(message);
  return p;
}

}  // namespace

ParsedCommandLine parseCommandLine(const CommandLine& line, int argc, const char* const* argv) {
  const std::vector<Option> all = allOptions(line);
  ParsedCommandLine parsed;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // The size test makes "-" an operand and catches the empty word before arg[0] is read.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      if (arg.empty()) return fault("an empty argument");
      parsed.arguments.operands.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const Option* option = nullptr;
    std::optional<std::string> value;  // given in the same word
    if (arg[1] == '-') {
      std::string_view name = arg.substr(2);
      // Splits at the first '=', so "--design=a=b" gives the value "a=b"; "--design=" gives an
      // empty value, which is not the same as none.
      if (std::size_t eq = name.find('='); eq != std::string_view::npos) {
        value = std::string(name.substr(eq + 1));
        name = name.substr(0, eq);
      }
      option = findLong(all, name);
    } else if (arg.size() == 2) {
      option = findLetter(all, arg[1]);
    }
    if (!option) return fault("unknown option '" + std::string(arg) + "'");
    const std::string shown = "--" + std::string(option->name);
    if (option->argument.empty()) {
      if (value) return fault("option '" + shown + "' takes no value");
      value = "";
    } else if (!value) {
      if (i + 1 >= argc) return fault("option '" + shown + "' needs a value");
      // Takes the next word whatever it looks like: "--design --raw" stores "--raw" as the value,
      // and ++i keeps that word from being read again as an option.
      value = argv[++i];
    }
    // A file, a folder or a number is never empty; only a text may be.
    if (!option->argument.empty() && value->empty() && !option->mayBeEmpty)
      return fault("option '" + shown + "' needs a value");
    // Keyed by the long name, so -r and --raw share one entry and a repeat overwrites it.
    parsed.arguments.options[std::string(option->name)] = *value;
  }
  // Help and version win over anything else on the line.
  if (parsed.arguments.has(kHelp.name)) {
    // "--help --bad" has already returned a fault in the loop; what help skips is the operand
    // count.
    parsed.action = ParsedCommandLine::Action::Help;
  } else if (parsed.arguments.has(kVersion.name)) {
    parsed.action = ParsedCommandLine::Action::Version;
  } else {
    const int n = static_cast<int>(parsed.arguments.operands.size());
    if (n > line.maxOperands)
      return fault(line.maxOperands == 0
                       ? "unexpected argument '" + parsed.arguments.operands.front() + "'"
                       : "too many arguments");
    if (n < line.minOperands) return fault("missing arguments");
  }
  return parsed;
}

std::string usageText(const CommandLine& line) {
  const std::vector<Option> all = allOptions(line);
  std::string text = "Usage: " + std::string(line.program) + " [OPTION]...";
  if (!line.operands.empty()) text += " " + std::string(line.operands);
  text += "\n" + std::string(line.summary) + "\n\nOptions:\n";
  std::vector<std::string> forms;
  std::size_t widest = 0;
  for (const Option& o : all) {
    // Four spaces stand in for "-r, " so that the long names line up.
    std::string form = o.letter ? std::string("-") + o.letter + ", " : "    ";
    form += "--" + std::string(o.name);
    if (!o.argument.empty()) form += "=" + std::string(o.argument);
    widest = std::max(widest, form.size());
    forms.push_back(std::move(form));
  }
  for (std::size_t i = 0; i < all.size(); ++i)
    text += "  " + forms[i] + std::string(widest - forms[i].size() + 2, ' ') +
            std::string(all[i].help) + "\n";
  if (!line.epilogue.empty()) text += "\n" + std::string(line.epilogue);
  return text;
}

std::string versionText(const CommandLine& line) {
  return std::string(line.program) + " " + std::string(line.version) + "\n";
}

std::optional<int> answerCommandLine(const CommandLine& line, const ParsedCommandLine& parsed,
                                     std::ostream& out, std::ostream& err) {
  switch (parsed.action) {
    case ParsedCommandLine::Action::Run:
      return std::nullopt;
    case ParsedCommandLine::Action::Help:
    case ParsedCommandLine::Action::Version:
      // The flush comes before the test of `out` because a buffered write may fail only then.
      out << (parsed.action == ParsedCommandLine::Action::Help ? usageText(line) : versionText(line))
          << std::flush;
      if (!out) {
        err << line.program << ": cannot write to standard output\n" << std::flush;
        return 1;
      }
      return 0;
    case ParsedCommandLine::Action::Error:
      err << line.program << ": " << parsed.error << "\n" << usageText(line) << std::flush;
      return 2;
  }
  return 2;
}

}  // namespace tpd
