// tpd-schematic: writes the schematic of one circuit to a PNG file, without
// a terminal and without waiting for a key.
//
//   tpd-schematic C FILE.png         640x480, pixels at their true proportions
//   tpd-schematic --raw C FILE.png   the 640x200 raster as it is
#include <cstdio>
#include <iostream>
#include <string>

#include "cli/programs.h"
#include "diagrams/drawings.h"
#include "diagrams/raster.h"
#include "platform/picture.h"

int main(int argc, char** argv) {
  const tpd::CommandLine& spec = tpd::schematicCommandLine();
  tpd::ParsedCommandLine line = tpd::parseCommandLine(spec, argc, argv);
  const std::vector<std::string>& operands = line.arguments.operands;
  if (line.action == tpd::ParsedCommandLine::Action::Run) {
    const std::string& code = operands[0];
    if (code.size() != 1 || code[0] < '0' || code[0] >= '0' + tpd::kCircuitCount) {
      line.action = tpd::ParsedCommandLine::Action::Error;
      line.error = "the circuit number must be 0-" + std::to_string(tpd::kCircuitCount - 1);
    } else if (operands[1].empty()) {
      line.action = tpd::ParsedCommandLine::Action::Error;
      line.error = "the file name is empty";
    }
  }
  if (auto status = tpd::answerCommandLine(spec, line, std::cout, std::cerr)) return *status;

  tpd::Raster raster;
  tpd::drawCircuit(operands[0][0] - '0', raster);
  const std::string& path = operands[1];
  if (!tpd::writePng(raster, path, line.arguments.has("raw"))) {
    std::fprintf(stderr, "tpd-schematic: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
