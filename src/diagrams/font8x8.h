// The 8x8 glyphs of the diagram labels, generated at build time from the
// console font Uni2-VGA8 (see CMakeLists.txt).
#pragma once

#include <cstddef>
#include <cstdint>

namespace tpd {

// One glyph: eight rows from the top, the leftmost pixel in the high bit.
struct FontGlyph {
  char32_t ch;
  std::uint8_t rows[8];
};

// Sorted by code point, one entry per character.
extern const FontGlyph kFont8x8[];
extern const std::size_t kFont8x8Size;

// The glyph of a character, or nullptr when the font has none.
const std::uint8_t* glyph8x8(char32_t ch);

}  // namespace tpd
