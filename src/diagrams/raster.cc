#include "diagrams/raster.h"

namespace tpd {

namespace {

bool inCellGrid(int row, int column) {
  return row >= 1 && row <= Raster::kRows && column >= 1 && column <= Raster::kColumns;
}

}  // namespace

void Raster::clear() {
  bits_.fill(0);
  labels_.fill(0);
}

bool Raster::lit(int x, int y) const {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return false;
  return (bits_[y * kBytesPerRow + x / 8] >> (7 - x % 8)) & 1;
}

void Raster::plot(int x, int y) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  bits_[y * kBytesPerRow + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
}

void Raster::putCell(int row, int column, const std::uint8_t glyph[kCellSize], char32_t ch) {
  if (!inCellGrid(row, column)) return;
  // Cells are byte-aligned: one byte per pixel row of the cell.
  for (int line = 0; line < kCellSize; ++line) {
    bits_[((row - 1) * kCellSize + line) * kBytesPerRow + (column - 1)] = glyph[line];
  }
  labels_[(row - 1) * kColumns + (column - 1)] = ch;
}

char32_t Raster::labelAt(int row, int column) const {
  return inCellGrid(row, column) ? labels_[(row - 1) * kColumns + (column - 1)] : 0;
}

std::uint8_t Raster::cellBits(int row, int column, int line) const {
  if (!inCellGrid(row, column) || line < 0 || line >= kCellSize) return 0;
  return bits_[((row - 1) * kCellSize + line) * kBytesPerRow + (column - 1)];
}

}  // namespace tpd
