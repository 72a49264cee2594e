// A TrueType font file as a PDF needs it: its glyphs by character (the
// Unicode cmap), their advances, the figures of the font descriptor, and a
// subset of the file that keeps only the glyphs a document uses, numbered
// anew in the order of their use, with only the tables a PDF font reads.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tpd {

class TrueTypeFont {
 public:
  // The font of the file's bytes, which outlive it; ok() false when they
  // are no TrueType font with the tables read here.
  explicit TrueTypeFont(std::string_view bytes);

  bool ok() const { return ok_; }
  int glyphCount() const { return glyphs_; }
  int unitsPerEm() const { return unitsPerEm_; }
  // The glyph of a character; 0 (the missing glyph) when the font has none.
  std::uint16_t glyph(char32_t ch) const;
  // The advance of a glyph in font units.
  int advance(std::uint16_t glyph) const;
  // xMin, yMin, xMax, yMax of all glyphs; ascender and descender.
  int box(int i) const { return box_[i]; }
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }

  // The file with only the glyphs listed, renumbered: glyph i of the
  // subset is glyphs[i] of the file (glyphs[0] the missing glyph, 0, as a
  // font has it); the components of a composite glyph follow them, its
  // references renumbered. Only head, hhea, maxp, hmtx, loca, glyf, cvt,
  // fpgm and prep are kept. Empty when the font is not ok().
  std::string subset(std::vector<std::uint16_t> glyphs) const;

 private:
  struct Table {
    std::uint32_t offset = 0, length = 0;
  };
  Table table(std::string_view tag) const;
  std::string_view tableBytes(std::string_view tag) const;
  std::uint32_t glyphOffset(int glyph) const;

  std::string_view data_;
  bool ok_ = false;
  int glyphs_ = 0, unitsPerEm_ = 1000, longLoca_ = 0, metrics_ = 0;
  int box_[4]{}, ascent_ = 0, descent_ = 0;
  Table loca_, glyf_, hmtx_;
  std::uint32_t cmap4_ = 0, cmap12_ = 0;  // offsets of the Unicode subtables, 0: none
};

}  // namespace tpd
