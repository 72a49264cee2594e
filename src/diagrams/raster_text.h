// A schematic raster as 80x25 characters, for screens without pictures and
// for the stream form of the program.
#pragma once

#include <string>
#include <vector>

namespace tpd {

class Raster;

// 25 lines of 80 characters, UTF-8. A cell with a label character shows that
// character; any other cell shows its 8x8 pixels as one braille character
// (2x4 dots, each dot lit when any pixel of its 4x2 block is), a blank when
// nothing is drawn there.
std::vector<std::string> renderRasterAsText(const Raster& raster);

}  // namespace tpd
