// tpd-schematic: writes the schematic of one circuit to a file, without a
// terminal and without waiting for a key.
//
//   tpd-schematic C FILE.png             640x480, pixels at their true proportions
//   tpd-schematic --raw C FILE.png       the 640x200 raster as it is
//   tpd-schematic --scale K C FILE.png   either picture enlarged K times (1-8), pixel for pixel
//   tpd-schematic C FILE.svg             vector graphics, 640x480 (640K x 480K with --scale),
//                                        black on white, written without a graphics library
#include <cstdio>
#include <iostream>
#include <string>

#include "cli/programs.h"
#include "diagrams/drawings.h"
#include "diagrams/png_encoder.h"
#include "diagrams/raster.h"
#include "diagrams/svg_sink.h"
#include "platform/atomic_file.h"

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = s[s.size() - tail.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != tail[i]) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const tpd::CommandLine& spec = tpd::schematicCommandLine();
  tpd::ParsedCommandLine line = tpd::parseCommandLine(spec, argc, argv);
  const std::vector<std::string>& operands = line.arguments.operands;
  int scale = 1;
  auto refuse = [&line](std::string why) {
    line.action = tpd::ParsedCommandLine::Action::Error;
    line.error = std::move(why);
  };
  if (line.action == tpd::ParsedCommandLine::Action::Run) {
    const std::string& code = operands[0];
    const bool svg = endsWith(operands[1], ".svg");
    if (code.size() != 1 || code[0] < '0' || code[0] >= '0' + tpd::kCircuitCount) {
      refuse("the circuit number must be 0-" + std::to_string(tpd::kCircuitCount - 1));
    } else if (operands[1].empty()) {
      refuse("the file name is empty");
    } else if (!svg && !endsWith(operands[1], ".png")) {
      // The kind of picture is told by the name alone: no PNG under another.
      refuse("the file name must end in .png or .svg");
    } else if (svg && line.arguments.has("raw")) {
      refuse("the SVG picture has only the true proportions: --raw is for PNG");
    } else if (line.arguments.has("scale")) {
      const std::string& k = line.arguments.options.find("scale")->second;
      if (k.size() != 1 || k[0] < '1' || k[0] > '8') refuse("the scale must be 1-8");
      else scale = k[0] - '0';
    }
  }
  if (auto status = tpd::answerCommandLine(spec, line, std::cout, std::cerr)) return *status;

  const int circuit = operands[0][0] - '0';
  const std::string& path = operands[1];
  std::string bytes;
  if (endsWith(path, ".svg")) {
    bytes = tpd::schematicSvg(circuit, tpd::Raster::kWidth * scale);
  } else {
    tpd::Raster raster;
    tpd::drawCircuit(circuit, raster);
    bytes = tpd::encodePng(raster, line.arguments.has("raw"), scale);
  }
  std::string reason = "the picture could not be made";
  if (bytes.empty() || !tpd::replaceFile(path, bytes, &reason)) {
    std::fprintf(stderr, "tpd-schematic: cannot write %s: %s\n", path.c_str(), reason.c_str());
    return 1;
  }
  return 0;
}
