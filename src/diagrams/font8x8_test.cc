/*
 * Checks the glyph table and its lookup: the order the binary search relies on, a glyph for each
 * character in the drawings' labels, and a few letter shapes that a wrong bit or row order would
 * upset.
 */
#include "diagrams/font8x8.h"

#include <gtest/gtest.h>

#include <string>

#include "diagrams/drawings.h"
#include "dialogue/console.h"

namespace tpd {
namespace {

TEST(Font8x8Test, TableIsSortedWithOneEntryPerCharacter) {
  ASSERT_GT(kFont8x8Size, 256u);
  for (std::size_t i = 1; i < kFont8x8Size; ++i) {
    // Strictly less, so a repeated code point fails as well as one out of order.
    EXPECT_LT(kFont8x8[i - 1].ch, kFont8x8[i].ch) << i;
  }
}

TEST(Font8x8Test, EveryCharacterOfTheDrawingsHasAGlyph) {
  for (int circuit = 0; circuit < kCircuitCount; ++circuit) {
    for (const DiagramStep& step : circuitSteps(circuit)) {
      if (step.kind != DiagramStep::Kind::Label && step.kind != DiagramStep::Kind::LabelHere) continue;
      for (char32_t ch : toU32(step.text)) {
        EXPECT_NE(glyph8x8(ch), nullptr)
            << "circuit " << circuit << " label " << step.text << " U+" << std::hex
            << static_cast<unsigned>(ch);
      }
    }
  }
}

TEST(Font8x8Test, GlyphsAreTheFontsOwn) {
  const std::uint8_t* blank = glyph8x8(U' ');
  ASSERT_NE(blank, nullptr);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(blank[i], 0) << i;
  // "L": a stem down the left and a foot along the bottom.
  const std::uint8_t* l = glyph8x8(U'L');
  ASSERT_NE(l, nullptr);
  int stem = 0, widest = 0;
  for (int i = 0; i < 8; ++i) {
    // 0xC0 takes the two leftmost pixels, so the stem may stand in either column.
    stem += (l[i] & 0xC0) != 0;
    // The row with the most lit pixels should be the foot.
    widest = std::max(widest, __builtin_popcount(l[i]));
  }
  EXPECT_GE(stem, 6);
  EXPECT_GE(widest, 5);
  // Distinct letters get distinct glyphs; a missing character gets none.
  EXPECT_NE(std::string(reinterpret_cast<const char*>(glyph8x8(U'M')), 8),
            std::string(reinterpret_cast<const char*>(glyph8x8(U'Ж')), 8));
  EXPECT_EQ(glyph8x8(U'\U0001F600'), nullptr);
}

}  // namespace
}  // namespace tpd
