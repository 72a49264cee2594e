/*
 * Renders a raster as text, cell by cell: a recorded label character wins, and otherwise the
 * cell's pixels are condensed into a braille character.
 */
#include "diagrams/raster_text.h"

#include "diagrams/raster.h"
#include "dialogue/console.h"

namespace tpd {
namespace {

// Braille dot bits for the 2x4 dots of a cell, column by column.
constexpr char32_t kBrailleDot[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

char32_t cellCharacter(const Raster& raster, int row, int column) {
  const char32_t label = raster.labelAt(row, column);
  // A blank label falls through to the pixels, so a line drawn over it later still shows.
  if (label != 0 && label != U' ') return label;
  char32_t dots = 0;
  for (int line = 0; line < Raster::kCellSize; ++line) {
    const std::uint8_t bits = raster.cellBits(row, column, line);
    // Two pixel rows share a dot row: a pixel in the left half of row 4 sets 0x04, giving U+2804.
    if (bits & 0xF0) dots |= kBrailleDot[line / 2][0];
    if (bits & 0x0F) dots |= kBrailleDot[line / 2][1];
  }
  return dots ? 0x2800 + dots : U' ';
}

}  // namespace

std::vector<std::string> renderRasterAsText(const Raster& raster) {
  std::vector<std::string> lines(Raster::kRows);
  for (int row = 1; row <= Raster::kRows; ++row) {
    std::string& line = lines[row - 1];
    line.reserve(3 * Raster::kColumns);  // braille dots take three bytes
    for (int column = 1; column <= Raster::kColumns; ++column) appendUtf8(line, cellCharacter(raster, row, column));
  }
  return lines;
}

}  // namespace tpd
