/*
 * Finds a character's glyph by binary search, which works only while the table stays sorted by
 * code point.
 */
#include "diagrams/font8x8.h"

#include <algorithm>

namespace tpd {

const std::uint8_t* glyph8x8(char32_t ch) {
  const FontGlyph* end = kFont8x8 + kFont8x8Size;
  const FontGlyph* it =
      std::lower_bound(kFont8x8, end, ch, [](const FontGlyph& g, char32_t c) { return g.ch < c; });
  return it != end && it->ch == ch ? it->rows : nullptr;
}

}  // namespace tpd
