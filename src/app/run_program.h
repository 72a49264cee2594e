// The program as a whole over the platform objects an edition makes (a
// terminal, a stream, a browser page): the console, the main sequence, and
// the way it ended turned into an exit status and the lines to show after.
#pragma once

#include <functional>
#include <string>

namespace tpd {

class KeySource;
class Display;
class PictureDisplay;
class Directory;
class DataFiles;
class CommandShell;
class ReportPrinter;
class Console;
struct DesignState;

// A line an edition adds to the dialogue, and whether the file it names, one
// an option asked for, could not be written.
struct AddedLine {
  std::string line;
  bool failed = false;
};

struct ProgramPlatform {
  KeySource& keys;
  Display& display;
  PictureDisplay& pictures;
  Directory& directory;
  DataFiles& files;
  CommandShell* shell;  // none: external programs are not started
  ReportPrinter& printer;
  // What the edition adds after "ВАРИАНТ РАСЧЕТА ОКОНЧЕН" of each variant
  // (the design file); false when a file it was asked to write could not be
  // written. May be empty.
  std::function<bool(const DesignState&, Console&)> variantEnded = {};
  // What it adds after the report was printed (the design document): the
  // returned line is shown and kept with the notice; may be empty.
  std::function<AddedLine(const DesignState&)> reportPrinted = {};
};

struct ProgramResult {
  // 1 after a normal end too when a file that an option asked for could not
  // be written: a script sees what the screen said.
  int status = 0;
  // The printer's screen line of a normal end (and the document's after it),
  // for an edition whose screen is gone once the program ends.
  std::string notice;
  // Why the program ended early (a signal, end of input, a failure): one line
  // for standard error. Empty on a normal end.
  std::string error;
};

// Never throws: whatever ends the program comes back as its result.
ProgramResult runProgram(ProgramPlatform& platform);

}  // namespace tpd
