#include "diagrams/raster_text.h"

#include <cstdint>
#include <cstring>

#include "diagrams/raster.h"
#include "dialogue/console.h"

namespace tpd {
namespace {

// Braille dot bits for the 2x4 dots of a cell, column by column.
constexpr char32_t kBrailleDot[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
static_assert(Raster::kColumns % 8 == 0, "a pixel row is read eight bytes at a time");

}  // namespace

std::vector<std::string> renderRasterAsText(const Raster& raster) {
  std::vector<std::string> lines(Raster::kRows);
  for (int row = 1; row <= Raster::kRows; ++row) {
    // The dots of the row's cells, gathered one pixel line at a time; the
    // blank stretches (most of a schematic) eight cells at a time.
    char32_t dots[Raster::kColumns] = {};
    for (int line = 0; line < Raster::kCellSize; ++line) {
      const char32_t* dot = kBrailleDot[line / 2];
      const std::uint8_t* pixels = raster.pixelRow((row - 1) * Raster::kCellSize + line);
      for (int first = 0; first < Raster::kColumns; first += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, pixels + first, sizeof eight);
        if (eight == 0) continue;
        for (int column = first; column < first + 8; ++column) {
          if (pixels[column] & 0xF0) dots[column] |= dot[0];
          if (pixels[column] & 0x0F) dots[column] |= dot[1];
        }
      }
    }
    char text[kMaxUtf8Bytes * Raster::kColumns];
    char* end = text;
    for (int column = 1; column <= Raster::kColumns; ++column) {
      const char32_t label = raster.labelAt(row, column);
      const char32_t d = dots[column - 1];
      end = putUtf8(end, label != 0 && label != U' ' ? label : d ? 0x2800 + d : U' ');
    }
    lines[row - 1].assign(text, end);
  }
  return lines;
}

}  // namespace tpd
