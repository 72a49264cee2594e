// Generator of font_metrics_data.cc, run on the build machine only: reads
// the four DejaVu faces with FreeType and writes the advance of every
// character of the ranges the document uses (Latin, Latin-1, Greek,
// Cyrillic, punctuation, letterlike symbols, arrows, mathematical
// operators) that the face has.
//
//   tpd_metrics_gen FONT_DIR OUTPUT.cc
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

int fail(const std::string& message) {
  std::fprintf(stderr, "tpd_metrics_gen: %s\n", message.c_str());
  return 1;
}

constexpr const char* kFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf",
                                  "DejaVuSansMono-Bold.ttf"};
constexpr char32_t kRanges[][2] = {{0x20, 0x7E},     {0xA0, 0xFF},     {0x370, 0x3FF},
                                   {0x400, 0x45F},   {0x2010, 0x2044}, {0x2070, 0x209F},
                                   {0x2100, 0x2135}, {0x2190, 0x21FF}, {0x2200, 0x22FF}};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: tpd_metrics_gen FONT_DIR OUTPUT.cc");
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) return fail("FreeType does not start");
  std::ostringstream out;
  out << "// Written by tpd_metrics_gen from the DejaVu font files; do not edit.\n"
         "#include \"document/font_metrics_data.h\"\n\nnamespace tpd {\n\nnamespace {\n\n";
  std::string faces;
  for (int f = 0; f < 4; ++f) {
    const std::string path = std::string(argv[1]) + "/" + kFiles[f];
    FT_Face face;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
      return fail("cannot load " + path + " (the fonts come with the Debian package fonts-dejavu-core)");
    auto advance = [&](FT_UInt glyph) -> long {
      if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return -1;
      return face->glyph->metrics.horiAdvance;
    };
    out << "const FaceAdvance kFace" << f << "[] = {\n";
    unsigned count = 0;
    for (const auto& range : kRanges) {
      for (char32_t c = range[0]; c <= range[1]; ++c) {
        const FT_UInt glyph = FT_Get_Char_Index(face, c);
        if (glyph == 0) continue;
        const long a = advance(glyph);
        if (a < 0) return fail("cannot read a glyph of " + path);
        out << "    {0x" << std::hex << static_cast<unsigned long>(c) << std::dec << ", " << a << "},\n";
        ++count;
      }
    }
    out << "};\n\n";
    faces += "    {" + std::to_string(face->units_per_EM) + ", " + std::to_string(advance(0)) + ", kFace" +
             std::to_string(f) + ", " + std::to_string(count) + "},\n";
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  out << "}  // namespace\n\nconst FaceMetrics kFaceMetrics[4] = {\n" << faces << "};\n\n}  // namespace tpd\n";
  std::ofstream file(argv[2], std::ios::binary);
  file << out.str();
  if (!file.flush()) return fail(std::string("cannot write ") + argv[2]);
  return 0;
}
