// tpd-schematic: writes the schematic of one circuit to a file, without a
// terminal and without waiting for a key.
//
//   tpd-schematic C FILE.png             640x480, pixels at their true proportions
//   tpd-schematic --raw C FILE.png       the 640x200 raster as it is
//   tpd-schematic C FILE.png --scale K   either picture enlarged K times (1-8), pixel for pixel
//   tpd-schematic C FILE.svg             vector graphics, 640x480 (640K x 480K with --scale)
#include <cstdio>
#include <string>
#include <vector>

#include "diagrams/drawings.h"
#include "diagrams/raster.h"
#include "document/cairo_output.h"
#include "document/schematic_vector.h"
#include "platform/atomic_file.h"
#include "platform/picture.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: tpd-schematic [--raw] C FILE.png [--scale K]   (C = circuit number 0-8, K = 1-8)\n"
               "       tpd-schematic C FILE.svg [--scale K]\n");
  return 2;
}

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
  bool raw = false;
  int scale = 1;
  std::vector<std::string> operands;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--raw") {
      raw = true;
    } else if (arg == "--scale") {
      if (i + 1 >= argc) return usage();
      const std::string k = argv[++i];
      if (k.size() != 1 || k[0] < '1' || k[0] > '8') return usage();
      scale = k[0] - '0';
    } else {
      operands.push_back(arg);
    }
  }
  if (operands.size() != 2) return usage();
  const std::string& code = operands[0];
  const std::string& path = operands[1];
  if (code.size() != 1 || code[0] < '0' || code[0] >= '0' + tpd::kCircuitCount || path.empty()) {
    return usage();
  }
  const int circuit = code[0] - '0';
  const bool svg = endsWith(path, ".svg");
  if (svg && raw) return usage();  // the vector picture has only the true proportions

  std::string bytes;
  if (svg) {
    bytes = tpd::schematicSvg(circuit, tpd::Raster::kWidth * scale);
    tpd::releaseFontCaches();
  } else {
    tpd::Raster raster;
    tpd::drawCircuit(circuit, raster);
    bytes = tpd::encodePng(raster, raw, scale);
  }
  std::string reason = "the picture could not be made";
  if (bytes.empty() || !tpd::replaceFile(path, bytes, &reason)) {
    std::fprintf(stderr, "tpd-schematic: cannot write %s: %s\n", path.c_str(), reason.c_str());
    return 1;
  }
  return 0;
}
