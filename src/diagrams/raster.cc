#include "diagrams/raster.h"

namespace tpd {

void Raster::clear() {
  bits_.fill(0);
  labels_.fill(0);
}

void Raster::putCell(int row, int column, const std::uint8_t glyph[kCellSize], char32_t ch) {
  if (!inCellGrid(row, column)) return;
  // Cells are byte-aligned: one byte per pixel row of the cell.
  for (int line = 0; line < kCellSize; ++line) {
    bits_[((row - 1) * kCellSize + line) * kBytesPerRow + (column - 1)] = glyph[line];
  }
  labels_[(row - 1) * kColumns + (column - 1)] = ch;
}

}  // namespace tpd
