#include "diagrams/raster_text.h"

#include "diagrams/raster.h"
#include "dialogue/console.h"

namespace tpd {
namespace {

// Braille dot bits for the 2x4 dots of a cell, column by column.
constexpr char32_t kBrailleDot[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

}  // namespace

std::vector<std::string> renderRasterAsText(const Raster& raster) {
  std::vector<std::string> lines(Raster::kRows);
  for (int row = 1; row <= Raster::kRows; ++row) {
    // The dots of the row's cells, gathered one pixel line at a time.
    char32_t dots[Raster::kColumns] = {};
    for (int line = 0; line < Raster::kCellSize; ++line) {
      const char32_t* dot = kBrailleDot[line / 2];
      for (int column = 1; column <= Raster::kColumns; ++column) {
        const std::uint8_t bits = raster.cellBits(row, column, line);
        if (bits & 0xF0) dots[column - 1] |= dot[0];
        if (bits & 0x0F) dots[column - 1] |= dot[1];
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
