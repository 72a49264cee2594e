/*
 * Describes the command lines of four programs as constant tables, one per function, for
 * parseCommandLine and answerCommandLine to work from. The tables fix which options exist, which
 * take a value and how many operands are allowed; ranges and combinations named in the help texts,
 * such as a scale of 1-8 or "PNG only", are words that the parser does not check. The exit
 * statuses in the epilogues are plain text too, and have to be kept in step with the code, for
 * instance with the 2 that answerCommandLine returns for a fault.
 */
#include "cli/programs.h"

namespace tpd {

// Leaves out the operand text and both limits, which then default to "" and 0, so a word that is
// not an option or its value is refused. The trailing `true` on the title block options lets
// "--author=" pass as a blank cell, while "--document=" without a file name is a fault.
const CommandLine& tpdCommandLine() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // The designated fields must follow the order of their declaration in CommandLine. usageText
  // inserts the texts without wrapping them: long summaries carry their own line breaks, and the
  // epilogue ends with one because none is added after it.
  static const CommandLine line{
      .program = "tpd",
      .version = TPD_VERSION,
      .summary = "Interactive design calculator for the power circuit of a thyristor-converter /\n"
                 "DC-motor drive (dialogue in Russian).",
      .options = {{"design", 0, "FILE", "write the design (JSON) to FILE at the end of every variant"},
                  {"verify", 0, "", "check each finished variant by simulating it (ngspice)"},
                  {"document", 0, "FILE.pdf",
                   "write the design document (PDF) to FILE.pdf when the report is printed"},
                  {"designation", 0, "TEXT", "the document's designation in its title block (with --document)", true},
                  {"organization", 0, "TEXT", "the organization in the title block (with --document)", true},
                  {"author", 0, "NAME", "the developer (\"Разраб.\") in the title block (with --document)", true},
                  {"checker", 0, "NAME", "the checker (\"Пров.\") in the title block (with --document)", true}},
      .epilogue =
          "Run modes:\n"
          "  terminal  standard input and output are a terminal that can place the\n"
          "            cursor: the full-screen dialogue, at least 80 columns by 24 rows\n"
          "  stream    otherwise: keys from standard input (from a terminal one at a\n"
          "            time), the dialogue on standard output as UTF-8 text, a form\n"
          "            feed per clearing of the screen\n"
          "\n"
          "Exit status:\n"
          "  0      normal end (after the print question)\n"
          "  1      any other failure (a terminal smaller than 80x24, output that\n"
          "         cannot be written, a report neither printed nor saved, a\n"
          "         --design or --document file not written)\n"
          "  2      a terminating guard of the calculation, or a wrong command line\n"
          "  3      input ended (end of standard input, Ctrl-D, the terminal closed)\n"
          "  128+N  ended by signal N (130 Ctrl-C, 131 Ctrl-\\, 143 SIGTERM, 129 SIGHUP)\n",
  };
  return line;
}

// The operand text only feeds the synopsis; the limits of 2 and 2 do the counting, so a change to
// one needs the other. "--raw" is a flag and takes no word after it: in "--raw 5 a.png" the 5 is
// still the first operand, whereas "--scale 3 5 a.png" uses up the 3.
const CommandLine& schematicCommandLine() {
  static const CommandLine line{
      .program = "tpd-schematic",
      .version = TPD_VERSION,
      .operands = "C FILE.png|FILE.svg",
      .minOperands = 2,
      .maxOperands = 2,
      .summary = "Writes the schematic of circuit C (0-8) to FILE.png: 640x480, the pixels at\n"
                 "their true proportions; to FILE.svg as vector graphics of that size.",
      .options = {{"raw", 0, "", "write the 640x200 raster as it is (PNG only)"},
                  {"scale", 0, "K", "enlarge the picture K times (1-8), pixel for pixel"}},
      .epilogue = "Exit status:\n"
                  "  0  the file was written\n"
                  "  1  the file could not be written\n"
                  "  2  a wrong command line\n",
  };
  return line;
}

// The title block options have the same names as in the table of tpd and may be blank here as
// well. "--svg" lacks that permission, so an empty folder name is refused by the parser.
const CommandLine& reportCommandLine() {
  static const CommandLine line{
      .program = "tpd-report",
      .version = TPD_VERSION,
      .operands = "DESIGN.json FILE.pdf",
      .minOperands = 2,
      .maxOperands = 2,
      .summary = "Writes the design document of a design file (tpd --design) to FILE.pdf: A4\n"
                 "sheets with the border frame and the title block, the schematic, the initial\n"
                 "data and the results as tables, the 89 report lines.",
      .options = {{"verify", 0, "",
                   "simulate the design first and add the check's model, verdicts and waveforms"},
                  {"designation", 0, "TEXT", "the document's designation in the title block", true},
                  {"organization", 0, "TEXT", "the organization in the title block", true},
                  {"author", 0, "NAME", "the developer (\"Разраб.\"); also the PDF's author", true},
                  {"checker", 0, "NAME", "the checker (\"Пров.\")", true},
                  {"svg", 0, "DIR", "also write each sheet as DIR/sheetN.svg (A4, the same layout)"}},
      .epilogue = "Exit status:\n"
                  "  0  the document was written\n"
                  "  1  the PDF or a sheet could not be written, or the simulation did not\n"
                  "     converge\n"
                  "  2  a wrong command line (also a PDF that is the design file), a design\n"
                  "     file that is missing, malformed, of another format, of a circuit code\n"
                  "     other than 0-8, or (with --verify) that makes no circuit\n",
  };
  return line;
}

// Takes exactly one operand, so a second design file on the line is refused as "too many
// arguments".
const CommandLine& verifyCommandLine() {
  // The 60 seconds appear only in the help text: without "--time-limit" the parser stores no entry
  // for it, so the default has to come from the code that reads the options. When given, the value
  // arrives as unconverted text.
  static const CommandLine line{
      .program = "tpd-verify",
      .version = TPD_VERSION,
      .operands = "DESIGN.json",
      .minOperands = 1,
      .maxOperands = 1,
      .summary = "Simulates the power circuit of a design file (tpd --design) in ngspice at its\n"
                 "operating points and judges it against the method's targets.",
      .options = {{"json", 0, "", "print the figures and the verdicts as JSON"},
                  {"netlist", 0, "FILE.cir", "write the netlist of the final run"},
                  {"png", 0, "DIR", "write a plot of each operating point into DIR"},
                  {"timing", 0, "", "say on standard error how long the runs took"},
                  {"time-limit", 0, "SECONDS", "give up the whole check after SECONDS (default 60)"},
                  {"dialogue", 0, "FILE", "write what tpd --verify shows into FILE instead (for tpd)"}},
      .epilogue = "Exit status:\n"
                  "  0  the simulation ran, whatever the verdict\n"
                  "  1  it did not converge or finish, or a file could not be written\n"
                  "  2  a wrong command line, or a design file that cannot be read or makes no\n"
                  "     circuit\n",
  };
  return line;
}

}  // namespace tpd
