// Raster: the 640x200 two-colour picture of a schematic. Besides the pixels
// it remembers which 8x8 label cells hold which character, so that a text
// rendering can show labels as letters.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace tpd {

class Raster {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 200;
  static constexpr int kCellSize = 8;
  static constexpr int kColumns = kWidth / kCellSize;  // 80
  static constexpr int kRows = kHeight / kCellSize;    // 25

  Raster() { clear(); }

  // Every pixel background, no labels.
  void clear();

  // Pixels outside the raster read as unlit; writing them is ignored.
  // (Defined here: drawing and rendering call them per pixel.)
  bool lit(int x, int y) const {
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return false;
    return (bits_[y * kBytesPerRow + x / 8] >> (7 - x % 8)) & 1;
  }
  void plot(int x, int y) {
    if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
    bits_[y * kBytesPerRow + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  }

  // Label cells, rows and columns counted from 1. putCell replaces the whole
  // cell with the glyph (the leftmost pixel in the high bit) and records the
  // character; cells outside the grid are ignored. labelAt gives the
  // character of a label cell, 0 for a cell no label was written into.
  void putCell(int row, int column, const std::uint8_t glyph[kCellSize], char32_t ch);
  char32_t labelAt(int row, int column) const {
    return inCellGrid(row, column) ? labels_[(row - 1) * kColumns + (column - 1)] : 0;
  }

  // The eight pixels of one cell row (x = 8 * (column - 1) ...), high bit leftmost.
  std::uint8_t cellBits(int row, int column, int line) const {
    if (!inCellGrid(row, column) || line < 0 || line >= kCellSize) return 0;
    return bits_[((row - 1) * kCellSize + line) * kBytesPerRow + (column - 1)];
  }

  // The pixels of row y (0 <= y < kHeight) as kColumns bytes, one per cell
  // column, high bit leftmost.
  const std::uint8_t* pixelRow(int y) const { return &bits_[y * kBytesPerRow]; }

  // The pixels as bytes, pixelRow(0) first, and the labels by cell index
  // (row - 1) * kColumns + (column - 1): a picture stored ahead is loaded
  // through them. Indices are not checked.
  static constexpr int kPixelBytes = kWidth / 8 * kHeight;
  void setPixelBytes(int at, const std::uint8_t* bytes, int count) {
    std::copy(bytes, bytes + count, bits_.begin() + at);
  }
  void setLabel(int cell, char32_t ch) { labels_[cell] = ch; }

  bool operator==(const Raster&) const = default;

 private:
  static bool inCellGrid(int row, int column) {
    return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
  }
  static constexpr int kBytesPerRow = kWidth / 8;
  std::array<std::uint8_t, kBytesPerRow * kHeight> bits_;
  std::array<char32_t, kColumns * kRows> labels_;
};

}  // namespace tpd
