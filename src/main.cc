// tpd: design calculator for the power circuit of a thyristor-converter /
// DC-motor drive. Makes the platform objects of the terminal or the stream
// form and runs the program over them.
#include <unistd.h>

#include <clocale>
#include <exception>
#include <iostream>

#include "app/run_program.h"
#include "cli/programs.h"
#include "datafile/design_file.h"
#include "dialogue/console.h"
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
std::function<void(const tpd::DesignState&, tpd::Console&)> variantEndHook(const Options& options) {
  if (options.designFile.empty()) return {};
  return [path = options.designFile](const tpd::DesignState& s, tpd::Console& console) {
    std::string reason;
    if (!tpd::replaceFile(path, tpd::encodeDesign(s), &reason))
      console.printLine("не удалось записать " + path + ": " + reason);
  };
}

// After the report was printed: the design document, when asked for; the
// line for the screen names it, or says why it could not be written.
std::function<std::string(const tpd::DesignState&)> reportPrintedHook(const Options& options) {
  if (options.documentFile.empty()) return {};
  return [path = options.documentFile](const tpd::DesignState& s) { return tpd::writeDesignDocument(s, path); };
}

int run(bool terminal, const Options& options) {
  using namespace tpd;
  LocalFolder folder;
  SystemShell shell;
  SpoolPrinter printer;
  ProgramResult result;

  if (terminal) {
    Terminal term;
    ProgramPlatform platform{term, term, term, folder, folder, &shell, printer, variantEndHook(options),
                             reportPrintedHook(options)};
    result = runProgram(platform);
  } else {
    FdWriter writer(STDOUT_FILENO);
    std::ostream out(&writer);
    StreamKeys keys(STDIN_FILENO);
    StreamTranscript transcript(out, writer, keys);
    StreamPictures pictures(out);
    ProgramPlatform platform{keys, transcript, pictures, folder, folder, &shell, printer,
                             variantEndHook(options), reportPrintedHook(options)};
    result = runProgram(platform);
    out.flush();
    // The last of the transcript lost is a failure, unless the end was one.
    if (writer.failed() && result.status == 0) result = {1, {}, writer.failure()};
  }
  // The terminal is restored here: the full screen is gone, so a notice is
  // said again; the transcript already holds it.
  std::cout.flush();
  if (terminal && !result.notice.empty()) std::cout << result.notice << std::endl;
  if (!result.error.empty()) std::cerr << result.error << std::endl;
  return result.status;
}

}  // namespace

int main(int argc, char** argv) {
  const tpd::ParsedCommandLine line = tpd::parseCommandLine(tpd::tpdCommandLine(), argc, argv);
  if (auto status = tpd::answerCommandLine(tpd::tpdCommandLine(), line, std::cout, std::cerr)) return *status;
  Options options;
  options.designFile = line.arguments.has("design") ? line.arguments.options.find("design")->second : "";
  options.documentFile = line.arguments.has("document") ? line.arguments.options.find("document")->second : "";
  std::ios::sync_with_stdio(false);  // the transcript is buffered until a key is awaited
  std::setlocale(LC_CTYPE, "");  // wide characters for the terminal; numbers stay "C"
  tpd::installSignalHandlers();
  const bool terminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  // What the platform objects throw while they are made or put away.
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
  } catch (...) {
    std::cout.flush();
    std::cerr << "tpd: unexpected failure" << std::endl;
    return 1;
  }
}
