#include "document/pdf_fonts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "document/font_files.h"
#include "testing/fakes.h"

namespace tpd {
namespace {

std::string fileBytes(const std::string& path) {
  std::stringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

// A face is read from the files given, once, when text first uses it; a
// face whose file they lack sets no text. The codes are handed out in the
// order of first use after the font's first four glyphs (the space, glyph
// 3, among them), a character keeping its code.
TEST(PdfFontsTest, FacesComeFromTheFilesGiven) {
  MemoryMappedFiles files;
  files.files[fontFilePath(Font::Sans)] = fileBytes(fontFilePath(Font::Sans));
  ASSERT_FALSE(files.files.begin()->second.empty());
  PdfFonts fonts(files);
  const auto run = fonts.encode(Font::Sans, U"Дд Д");
  ASSERT_TRUE(run);
  ASSERT_EQ(run->glyphs.size(), 4u);
  const std::uint16_t codes[] = {4, 5, 3, 4};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(run->glyphs[i].id, codes[i]) << i;
  EXPECT_TRUE(fonts.encode(Font::Sans, U"д"));
  EXPECT_FALSE(fonts.encode(Font::Mono, U"д"));
  EXPECT_FALSE(fonts.encode(Font::Mono, U"д"));
  EXPECT_EQ(files.asked, (std::vector<std::string>{fontFilePath(Font::Sans), fontFilePath(Font::Mono)}));
}

}  // namespace
}  // namespace tpd
