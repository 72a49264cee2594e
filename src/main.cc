// tpd: design calculator for the power circuit of a thyristor-converter /
// DC-motor drive. Makes the platform objects of the terminal or the stream
// form and runs the program over them.
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>

#include "app/document_program.h"
#include "app/run_program.h"
#include "app/spooled_report.h"
#include "app/variant_end.h"
#include "cli/programs.h"
#include "dialogue/console.h"
#include "dialogue/program_end.h"
#include "platform/companions.h"
#include "platform/directory.h"
#include "platform/local_files.h"
#include "platform/same_file.h"
#include "platform/shell.h"
#include "platform/signals.h"
#include "platform/stream.h"
#include "platform/terminal.h"
#include "platform/terminal_charset.h"
#include "platform/terminal_keys.h"
#include "platform/spooler.h"
#include "platform/terminal_type.h"

namespace {

struct Options {
  std::string designFile;  // --design FILE: written at the end of every variant
  bool verify = false;     // --verify: the simulation check after every variant
  std::string documentFile;  // --document FILE.pdf: written when the report is printed
  tpd::DocumentInscription inscription;  // --designation, --organization, --author, --checker
};

// After the report was printed: the design document, when asked for (with
// the simulation check under --verify); the line for the screen names it,
// or says why it could not be written.
std::function<tpd::AddedLine(const tpd::DesignState&)> reportPrintedHook(const Options& options, tpd::Files& files,
                                                                        tpd::CompanionPrograms& programs) {
  if (options.documentFile.empty()) return {};
  return [path = options.documentFile, check = options.verify, inscription = options.inscription, &files,
          &programs](const tpd::DesignState& s) {
    return tpd::writeDesignDocument(s, path, check, files, programs, inscription);
  };
}

// Whether a path is one of the files the run writes itself (its design file
// or its document), which a kept report must not take.
std::function<bool(const std::string&)> ownOutputs(const Options& options) {
  return [design = options.designFile, document = options.documentFile](const std::string& path) {
    return tpd::sameFileClash({{"", path}, {"", design}, {"", document}}).has_value();
  };
}

// The machine as the program's policy reaches it.
struct Machine {
  explicit Machine(const Options& options) : printer{spooler, files, tpd::defaultReportFolders(), ownOutputs(options)} {}
  tpd::LocalFolder folder;
  tpd::LocalFiles files;
  tpd::ChildCompanions companions;
  tpd::LpSpooler spooler;
  tpd::SpooledReport printer;
};

// The program's ports over the machine's objects and an edition's keys,
// screen and pictures.
tpd::ProgramPlatform platformOver(tpd::KeySource& keys, tpd::Display& display, tpd::PictureDisplay& pictures,
                                  Machine& machine, tpd::SystemShell& shell, const Options& options) {
  return {keys,
          display,
          pictures,
          machine.folder,
          machine.folder,
          &shell,
          machine.printer,
          tpd::variantEndHook(options.designFile, options.verify, {machine.files, machine.companions, pictures}),
          reportPrintedHook(options, machine.files, machine.companions)};
}

// How the program meets its user, decided once from what standard input
// and output are.
struct Form {
  bool keysFromTerminal;  // read raw, one key at a time
  bool fullScreen;        // keys and screen both on a terminal that can place the cursor
  tpd::TerminalType type;
};

tpd::ProgramResult runTranscript(bool keysFromTerminal, Machine& machine, tpd::SystemShell& shell,
                                 const Options& options) {
  using namespace tpd;
  FdWriter writer(STDOUT_FILENO);
  std::ostream out(&writer);
  // Keys typed at a terminal while the transcript goes to a pipe or a file:
  // the terminal in raw mode for as long as the program runs.
  RawTerminalMode raw(keysFromTerminal ? STDIN_FILENO : -1);
  std::unique_ptr<BufferedKeys> keys;
  if (keysFromTerminal) {
    keys = std::make_unique<TerminalKeys>(STDIN_FILENO);
  } else {
    keys = std::make_unique<StreamKeys>(STDIN_FILENO);
  }
  StreamTranscript transcript(out, writer, *keys);
  StreamPictures pictures(out);
  ProgramPlatform platform = platformOver(*keys, transcript, pictures, machine, shell, options);
  ProgramResult result = runProgram(platform);
  out.flush();
  // The last of the transcript lost is a failure, unless the end was one.
  if (writer.failed() && result.status == 0) result = {1, {}, writer.failure()};
  return result;
}

int run(Form form, const Options& options) {
  using namespace tpd;
  Machine machine(options);
  SystemShell shell(form.fullScreen);
  ProgramResult result;

  if (form.fullScreen) {
    Terminal term(form.type);
    ProgramPlatform platform = platformOver(term, term, term, machine, shell, options);
    result = runProgram(platform);
  } else {
    result = runTranscript(form.keysFromTerminal, machine, shell, options);
  }
  // The terminal is restored here: the full screen is gone, so a notice is
  // said again; the transcript already holds it.
  std::cout.flush();
  if (form.fullScreen && !result.notice.empty()) std::cout << terminalLine(result.notice) << std::endl;
  if (!result.error.empty()) std::cerr << terminalLine(result.error) << std::endl;
  return result.status;
}

}  // namespace

int main(int argc, char** argv) {
  const tpd::ParsedCommandLine line = tpd::parseCommandLine(tpd::tpdCommandLine(), argc, argv);
  if (auto status = tpd::answerCommandLine(tpd::tpdCommandLine(), line, std::cout, std::cerr)) return *status;
  Options options;
  if (auto design = line.arguments.options.find("design"); design != line.arguments.options.end())
    options.designFile = design->second;
  options.verify = line.arguments.has("verify");
  if (auto document = line.arguments.options.find("document"); document != line.arguments.options.end())
    options.documentFile = document->second;
  for (auto [name, cell] : {std::pair{"designation", &options.inscription.designation},
                            std::pair{"organization", &options.inscription.organization},
                            std::pair{"author", &options.inscription.author},
                            std::pair{"checker", &options.inscription.checker}})
    if (auto given = line.arguments.options.find(name); given != line.arguments.options.end()) *cell = given->second;
  // Standard output too: a file replaced over the transcript's would take it
  // away (--design /dev/stdout >log).
  if (auto clash = tpd::sameFileClash({{"the standard output", "/dev/stdout"},
                                       {"the design file", options.designFile},
                                       {"the document", options.documentFile}})) {
    std::cerr << "tpd: " << *clash << std::endl;
    return 2;
  }
  tpd::installSignalHandlers();
  const bool keysFromTerminal = isatty(STDIN_FILENO);
  Form form{keysFromTerminal, keysFromTerminal && isatty(STDOUT_FILENO), {}};
  // The character set matters only where a terminal is read or drawn (the
  // transcript is UTF-8); numbers stay "C".
  if (keysFromTerminal || isatty(STDOUT_FILENO)) tpd::useTerminalLocale();
  if (form.fullScreen) {
    form.type = tpd::resolveTerminalType(std::getenv("TERM"));
    form.fullScreen = form.type.addressable;  // TERM=dumb: the transcript on it
  }
  // What the platform objects throw while they are made or put away.
  try {
    return run(form, options);
  } catch (const tpd::ProgramEnd& end) {
    std::cout.flush();
    std::cerr << tpd::terminalLine(end.message()) << std::endl;
    return end.exitStatus();
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << tpd::terminalLine(std::string("tpd: ") + e.what()) << std::endl;
    return 1;
  } catch (...) {
    std::cout.flush();
    std::cerr << "tpd: unexpected failure" << std::endl;
    return 1;
  }
}
