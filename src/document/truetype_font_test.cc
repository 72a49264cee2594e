#include "document/truetype_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "document/font_files.h"

namespace tpd {
namespace {

std::string fileBytes(const std::string& path) {
  std::string bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  char buf[1 << 16];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  std::fclose(f);
  return bytes;
}

// The points of a glyph's outline as FreeType loads it unscaled; -1 when
// it cannot be loaded.
int outlinePoints(FT_Face face, unsigned glyph) {
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return -1;
  return face->glyph->outline.n_points;
}

// The subset is a font FreeType reads: the listed glyphs, numbered in the
// list's order, keep their outlines and advances (a composite one, Й, with
// its components, which follow the list), and nothing else is in it.
TEST(TrueTypeFontTest, TheSubsetKeepsTheListedGlyphsInTheirOrder) {
  for (Font font : {Font::Sans, Font::MonoBold}) {
    SCOPED_TRACE(fontPostScriptName(font));
    const std::string bytes = fileBytes(fontFilePath(font));
    ASSERT_FALSE(bytes.empty());
    const TrueTypeFont ttf(bytes);
    ASSERT_TRUE(ttf.ok());
    const std::uint16_t a = ttf.glyph(U'Ж'), breve = ttf.glyph(U'Й'), plain = ttf.glyph(U'Q');
    ASSERT_NE(a, 0);
    ASSERT_NE(breve, 0);
    EXPECT_EQ(ttf.glyph(U'\U0010FFFF'), 0);
    const std::vector<std::uint16_t> listed = {0, breve, plain, a};
    const std::string subset = ttf.subset(listed);
    EXPECT_LT(subset.size(), bytes.size() / 20);

    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face whole, part;
    ASSERT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                 static_cast<FT_Long>(bytes.size()), 0, &whole), 0);
    ASSERT_EQ(FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(subset.data()),
                                 static_cast<FT_Long>(subset.size()), 0, &part), 0);
    // Й is И and a breve: two components after the list.
    EXPECT_EQ(part->num_glyphs, static_cast<FT_Long>(listed.size()) + 2);
    EXPECT_EQ(part->units_per_EM, ttf.unitsPerEm());
    for (std::size_t i = 0; i < listed.size(); ++i) {
      const std::uint16_t g = listed[i];
      SCOPED_TRACE("glyph " + std::to_string(g));
      const int points = outlinePoints(whole, g);
      EXPECT_GT(points, 0);
      EXPECT_EQ(outlinePoints(part, static_cast<unsigned>(i)), points);
      EXPECT_EQ(part->glyph->metrics.horiAdvance, ttf.advance(g));
      // Rendered, the glyph has the ink it has in the whole font.
      const auto ink = [](FT_Face face, unsigned glyph) {
        EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, 32), 0);
        EXPECT_EQ(FT_Load_Glyph(face, glyph, FT_LOAD_RENDER), 0);
        int dark = 0;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        for (unsigned y = 0; y < bitmap.rows; ++y)
          for (unsigned x = 0; x < bitmap.width; ++x) dark += bitmap.buffer[y * bitmap.pitch + x] > 128;
        return dark;
      };
      const int drawn = ink(whole, g);
      EXPECT_GT(drawn, i ? 20 : 0);
      EXPECT_EQ(ink(part, static_cast<unsigned>(i)), drawn);
    }
    FT_Done_Face(part);
    FT_Done_Face(whole);
    FT_Done_FreeType(library);
  }
}

TEST(TrueTypeFontTest, BytesThatAreNoFontAreRefused) {
  for (const std::string& bytes : {std::string(), std::string("\0\1\0\0\0\7", 6), std::string(300, '\xff')})
    EXPECT_FALSE(TrueTypeFont(bytes).ok());
  // A font cut short inside its tables.
  const std::string whole = fileBytes(fontFilePath(Font::Sans));
  EXPECT_FALSE(TrueTypeFont(whole.substr(0, 4000)).ok());
}

}  // namespace
}  // namespace tpd
