// tpd: design calculator for the power circuit of a thyristor-converter /
// DC-motor drive. Picks the terminal or the stream form, runs the main
// sequence, and turns the way the program ended into an exit status.
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "calc/stages.h"
#include "datafile/design_file.h"
#include "dialogue/console.h"
#include "dialogue/main_sequence.h"
#include "dialogue/program_end.h"
#include "platform/atomic_file.h"
#include "platform/directory.h"
#include "platform/document_program.h"
#include "platform/printer.h"
#include "platform/shell.h"
#include "platform/signals.h"
#include "platform/stream.h"
#include "platform/terminal.h"

namespace {

struct Options {
  std::string designFile;  // --design FILE: written at the end of every variant
  std::string documentFile;  // --document FILE.pdf: written when the report is printed
};

// After each variant: the design file, when asked for. A failed write is
// one line and the dialogue goes on.
std::function<void(const tpd::DesignState&)> variantEndHook(const Options& options,
                                                            tpd::Console& console) {
  if (options.designFile.empty()) return {};
  return [&console, path = options.designFile](const tpd::DesignState& s) {
    std::string reason;
    if (!tpd::replaceFile(path, tpd::encodeDesign(s), &reason))
      console.printLine("не удалось записать " + path + ": " + reason);
  };
}

// After the report was printed: the design document, when asked for; the
// line for the screen names it, or says why it could not be written.
std::function<std::string(const tpd::DesignState&)> reportPrintedHook(const Options& options) {
  if (options.documentFile.empty()) return {};
  return [path = options.documentFile](const tpd::DesignState& s) {
    return tpd::writeDesignDocument(s, path);
  };
}

int run(bool terminal, const Options& options) {
  using namespace tpd;
  DesignState state;
  InitialData data{};
  LocalFolder folder;
  SystemShell shell;
  SpoolPrinter printer;
  std::string notice;

  if (terminal) {
    Terminal term;
    Console console(term, term, &folder, &shell);
    MainPorts ports{console, term, folder, printer, Stage{runConverterEmf},
                    variantEndHook(options, console), reportPrintedHook(options)};
    notice = runMainSequence(state, data, ports);
  } else {
    StreamKeys keys(STDIN_FILENO);
    StreamTranscript transcript(std::cout, keys);
    StreamPictures pictures(std::cout);
    Console console(keys, transcript, &folder, &shell);
    MainPorts ports{console, pictures, folder, printer, Stage{runConverterEmf},
                    variantEndHook(options, console), reportPrintedHook(options)};
    notice = runMainSequence(state, data, ports);
    std::cout.flush();
  }
  // The full screen is gone once the terminal is restored: say it again.
  if (terminal && !notice.empty()) std::cout << notice << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--design" && i + 1 < argc) {
      options.designFile = argv[++i];
    } else if (arg == "--design") {
      std::cerr << "tpd: --design needs a file name" << std::endl;
      return 2;
    } else if (arg == "--document" && i + 1 < argc) {
      options.documentFile = argv[++i];
    } else if (arg == "--document") {
      std::cerr << "tpd: --document needs a file name" << std::endl;
      return 2;
    }
  }
  std::ios::sync_with_stdio(false);  // the transcript is buffered until a key is awaited
  std::setlocale(LC_CTYPE, "");  // wide characters for the terminal; numbers stay "C"
  tpd::installSignalHandlers();
  const bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  try {
    return run(terminal, options);
  } catch (const tpd::ProgramEnd& end) {
    std::cout.flush();
    std::cerr << end.message() << std::endl;
    return end.exitStatus();
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "tpd: " << e.what() << std::endl;
    return 1;
  }
}
