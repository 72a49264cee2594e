// tpd-schematic: writes the schematic of one circuit to a PNG file, without
// a terminal and without waiting for a key.
//
//   tpd-schematic C FILE.png         640x480, pixels at their true proportions
//   tpd-schematic --raw C FILE.png   the 640x200 raster as it is
#include <cstdio>
#include <string>

#include "diagrams/drawings.h"
#include "diagrams/raster.h"
#include "platform/picture.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: tpd-schematic [--raw] C FILE.png   (C = circuit number 0-8)\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int arg = 1;
  bool raw = false;
  if (arg < argc && std::string(argv[arg]) == "--raw") {
    raw = true;
    ++arg;
  }
  if (argc - arg != 2) return usage();
  const std::string code = argv[arg], path = argv[arg + 1];
  if (code.size() != 1 || code[0] < '0' || code[0] >= '0' + tpd::kCircuitCount || path.empty()) {
    return usage();
  }

  tpd::Raster raster;
  tpd::drawCircuit(code[0] - '0', raster);
  if (!tpd::writePng(raster, path, raw)) {
    std::fprintf(stderr, "tpd-schematic: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
